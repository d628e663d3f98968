// Linked into every library that packs its relative relocations (quillark_module_link_options).
// The loader reads a packed table only from a library that names the C library's version
// GLIBC_ABI_DT_RELR among the versions it needs, and refuses to load one that packs without it;
// lld 14 packs (--pack-dyn-relocs=relr) but does not add that need. A reference to the version's
// own symbol adds it. The reference sits in a section that is never loaded, so nothing
// relocates against the symbol and the loader never looks it up.
__asm__(".symver QuillarkPackedRelocationsNeed, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR\n"
	"\t.pushsection .comment.quillark.relr, \"\", @progbits\n"
	"\t.quad QuillarkPackedRelocationsNeed\n"
	"\t.popsection\n");
