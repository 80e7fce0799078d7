# The UI bench lays out and hit-tests widgets through the UI concern.
target_link_libraries(ui_bench PRIVATE engine_ui)
