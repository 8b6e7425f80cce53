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

# The Java bridge compiles against the JDK's jni.h (the NDK's on a phone) and links no JVM: the
# JVM that loads the game provides it. Its tests start a desktop JVM over Java classes built here.
find_package(JNI REQUIRED COMPONENTS JVM)
if(NOT TARGET Crashline::JniHeaders)
  add_library(Crashline::JniHeaders INTERFACE IMPORTED)
  target_include_directories(Crashline::JniHeaders SYSTEM INTERFACE ${JNI_INCLUDE_DIRS})
endif()

if(CRASHLINE_TESTS)
  find_package(GTest REQUIRED)
  find_package(Java REQUIRED COMPONENTS Development)
  include(UseJava)
endif()
if(CRASHLINE_BENCH)
  find_package(benchmark REQUIRED)
endif()
