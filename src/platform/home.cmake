# Home clock services: sounds, the timed start, the up-down control and combo-box order.
target_sources(roamwise_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TimedStart.cpp)
target_sources(roamwise_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SoundService.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/UpDownControl.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ComboList.cpp)
