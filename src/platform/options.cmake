# The one reader of options for the program and its terminal commands.
target_sources(roamwise_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CommandOptions.cpp)
