# The one reader of options for the program and its terminal commands.
target_sources(roamwise_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CommandOptions.cpp)
