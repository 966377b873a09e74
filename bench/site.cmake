# The site server's load test: a load generator, not a Google Benchmark, since
# it measures the whole server over loopback. scripts/site-load.sh runs it
# against SQLite and PostgreSQL; ctest never does.
add_executable(siteload ${CMAKE_CURRENT_LIST_DIR}/siteload.cpp)
target_link_libraries(siteload PRIVATE brikavo_common Threads::Threads)
set_target_properties(siteload PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# Fills a database with many tables through the store's own statements, for
# the load test of a large site.
add_executable(sitefill ${CMAKE_CURRENT_LIST_DIR}/sitefill.cpp)
target_link_libraries(sitefill PRIVATE brikavo_site_db)
set_target_properties(sitefill PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
