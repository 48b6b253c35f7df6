target_sources(roamwise_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ObjectStore.cpp ${CMAKE_CURRENT_LIST_DIR}/StoreConnection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCursor.cpp ${CMAKE_CURRENT_LIST_DIR}/StoreQuarantine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreRecordCoding.cpp ${CMAKE_CURRENT_LIST_DIR}/StoreSchema.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCheckMark.cpp)
