# Home clock services: sounds, the timed start, the up-down control and combo-box order.
target_sources(roamwise_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TimedStart.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/SoundService.cpp)
# libcanberra is loaded at the first sound (SoundService): only its header is used here.
target_include_directories(roamwise_platform PRIVATE ${CANBERRA_INCLUDE_DIRS})
target_sources(roamwise_platform_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/UpDownControl.cpp
                                            ${CMAKE_CURRENT_LIST_DIR}/ComboList.cpp)
# A ringing alarm's desktop notification: D-Bus is for the windows only, never for a
# terminal command.
find_package(Qt6 REQUIRED COMPONENTS DBus)
target_sources(roamwise_platform_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/DesktopNotice.cpp)
target_link_libraries(roamwise_platform_ui PRIVATE Qt6::DBus)
