target_sources(roamwise_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ObjectStore.cpp)
