/*
 * Supplies a font's face path and builds its rasteriser on the first request, so creating a font
 * makes no rasteriser.
 */
#include "Engine/Font.h"

#include "Fonts/FontRasterizer.h"
#include "UObject/Package.h"

UFont::UFont()
	: FacePath(GetDefaultFacePath())
{
}

UFont::~UFont() = default;

const TCHAR* UFont::GetDefaultFacePath()
{
	// Debian's fonts-dejavu-core, which the build scripts install.
	return TEXT("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

UFont* UFont::GetMediumFont()
{
	static UFont* Medium = nullptr;
	if (Medium == nullptr)
	{
		Medium = NewObject<UFont>(GetTransientPackage(), TEXT("MediumFont"));
		// The garbage collector does not see a static pointer; rooting the object keeps it alive.
		Medium->AddToRoot();
	}
	return Medium;
}

FFontRasterizer& UFont::GetRasterizer()
{
	// A changed path replaces the rasteriser, so references returned earlier become invalid.
	if (!Rasterizer.IsValid() || Rasterizer->GetFacePath() != FacePath)
	{
		Rasterizer = MakeUnique<FFontRasterizer>(FacePath);
	}
	return *Rasterizer;
}
