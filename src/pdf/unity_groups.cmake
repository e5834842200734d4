# Written by scripts/unity-groups: the batches in which the sources of this
# folder are compiled together (files of one batch share no file-local name).
set(_brevalo_unity_groups
  pdf_document.cpp 0
  pdf_font.cpp 0
  pdf_form.cpp 0
  pdf_glyph_texts.cpp 0
  pdf_graphics.cpp 0
  pdf_layout.cpp 0
  pdf_qpdf.cpp 0
  pdf_reader.cpp 0
  pdf_text_layout.cpp 0
  pdf_editing.cpp 1
  pdf_signature.cpp 1
  pdf_field_text.cpp 2
  pdf_shaped_text.cpp 3
)
