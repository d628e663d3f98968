/*
 * Creates a new wrapper for each call; a format other than PNG gives a null pointer, which the
 * caller has to test.
 */
#include "IImageWrapper.h"

#include "Private/PngImageWrapper.h"

IImageWrapperModule& IImageWrapperModule::Get()
{
	static IImageWrapperModule Module;
	return Module;
}

TSharedPtr<IImageWrapper> IImageWrapperModule::CreateImageWrapper(EImageFormat InFormat) const
{
	if (InFormat == EImageFormat::PNG)
	{
		return MakeShared<FPngImageWrapper>();
	}
	return nullptr;
}
