target_sources(mfc_platform PRIVATE
  src/smoke.cpp
)
