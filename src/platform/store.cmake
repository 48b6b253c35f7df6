target_sources(roamwise_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ObjectStore.cpp)
