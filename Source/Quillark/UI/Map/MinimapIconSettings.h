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
};
