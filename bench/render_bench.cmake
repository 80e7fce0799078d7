# The render bench plans whole frames (gathering, culling, sorting, batching, effects, UI list).
target_link_libraries(render_bench PRIVATE engine_render engine_model engine_ui minimap)
target_compile_definitions(render_bench PRIVATE IRONSHIFT_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
