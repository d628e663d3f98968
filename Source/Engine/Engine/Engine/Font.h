#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/UniquePtr.h"
#include "Font.generated.h"

class FFontRasterizer;

/*
 * A font a canvas draws with: one TrueType face, rasterised with FreeType at the size asked. The
 * engine's fonts (GetMediumFont) use Debian's DejaVu Sans.
 */
UCLASS(BlueprintType)
class ENGINE_API UFont : public UObject
{
	GENERATED_BODY()

public:
	UFont();
	virtual ~UFont() override;

	// The face file; set before the first drawing.
	UPROPERTY(EditAnywhere, Category = "Font")
	FString FacePath;

	// The engine's medium font (DejaVu Sans), made on first use and kept for the process.
	static UFont* GetMediumFont();
	static const TCHAR* GetDefaultFacePath();

	FFontRasterizer& GetRasterizer();

private:
	TUniquePtr<FFontRasterizer> Rasterizer;
};
