target_sources(mfc_platform PRIVATE
)
