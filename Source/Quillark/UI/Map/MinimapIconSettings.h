/*
 * Plain data that tells a minimap icon how to look, from mesh, texture and tint to the maps it
 * shows on. A minimap object holds one as its own override, replicates it and hands it to its
 * icon. The struct checks nothing: its asset pointers may be null, and the defaults give a white,
 * unscaled icon for all maps. The eight flags are packed into an integer only on request, so no
 * stored mask can go stale.
 */
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "MinimapIconSettings.generated.h"

class UMaterialInterface;
class UStaticMesh;
class UTexture;

// Which maps show an icon.
UENUM(BlueprintType)
enum class EMinimapDisplayMode : uint8
{
	ShowOnAllMaps = 0,
	ShowBigMapOnly = 1,
	ShowMinimapOnly = 2,
};

// The look of one minimap icon.
USTRUCT(BlueprintType)
struct QUILLARK_API FMinimapIconSettings
{
	// As reflected properties, the members below replicate with the struct, and the asset pointers
	// are visible to the garbage collector wherever the struct is itself a reflected property.
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UStaticMesh* StaticMesh = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UMaterialInterface* StaticMeshMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UTexture* BillboardTexture = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UTexture* MeshTexture = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float SpriteScale = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	FLinearColor SpriteColor = FLinearColor::White;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool IgnoresActorRotation = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	UTexture* CompassTexture = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool ShowInCompass = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	FVector Scale = FVector(1.f, 1.f, 1.f);
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bUseActorScale = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	EMinimapDisplayMode DisplayMode = EMinimapDisplayMode::ShowOnAllMaps;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bIsPointOfInterest = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bIsBossDoor = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bHookshotHint = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bTest1 = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bTest2 = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bTest3 = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bTest4 = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	bool bTest5 = false;

	// The flag bits the render pass reads, from bit 0: point of interest, boss door, hook-shot
	// hint, then the five test flags.
	uint32 PackFlags() const
	{
		// An entry's index is its bit number, so this array fixes the layout, not the order of the
		// members above.
		const bool Bits[] = {bIsPointOfInterest, bIsBossDoor, bHookshotHint, bTest1, bTest2, bTest3, bTest4, bTest5};
		uint32 Flags = 0;
		// The bound repeats the array's length: a flag added to the array also needs a higher
		// bound.
		for (uint32 Bit = 0; Bit < 8; ++Bit)
		{
			// Point of interest and hook-shot hint alone give 1 | 4 = 5; all eight give 255.
			Flags |= Bits[Bit] ? 1u << Bit : 0u;
		}
		return Flags;
	}
};
