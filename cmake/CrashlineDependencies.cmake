# Third-party libraries, each wrapped so layers link one target name.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Debian's Bullet config file points at wrong paths; CMake's own module finds it correctly.
find_package(Bullet REQUIRED MODULE)
if(NOT TARGET Crashline::Bullet)
  add_library(Crashline::Bullet INTERFACE IMPORTED)
  target_include_directories(Crashline::Bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(Crashline::Bullet INTERFACE ${BULLET_LIBRARIES})
endif()

find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

if(CRASHLINE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CRASHLINE_BENCH)
  find_package(benchmark REQUIRED)
endif()
