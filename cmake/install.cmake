# After installing: find_package(iris_engine) and link iris_engine::iris_engine.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/iris_engine)
set(version_file ${PROJECT_BINARY_DIR}/iris_engine-config-version.cmake)
write_basic_package_version_file(${version_file} COMPATIBILITY SameMajorVersion)

install(TARGETS iris_engine EXPORT iris_engine INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/iris_engine.h TYPE INCLUDE)
install(EXPORT iris_engine NAMESPACE iris_engine:: FILE iris_engine-config.cmake DESTINATION ${package_dir})
install(FILES ${version_file} DESTINATION ${package_dir})
