# The note dialog shared by the pages that keep free-form notes.
target_sources(roamwise_platform_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NoteDlg.cpp)
