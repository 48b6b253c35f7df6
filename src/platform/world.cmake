# Device time zone and regional texts for the world clocks.
target_sources(roamwise_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DeviceZone.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/DeviceLocale.cpp)
