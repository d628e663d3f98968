#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "OnScreenPointerLibrary.generated.h"

class APlayerCharacter;
class APlayerController;
class UCanvasPanel;
class UOnScreenThingPointer;

// The owning player's view, taken once a frame and shared by every canvas's pass.
struct FOnScreenPointerView
{
	FMatrix ViewProjectionMatrix;
	FVector2D ScreenSize = FVector2D::ZeroVector;
	FVector CameraLocation = FVector::ZeroVector;
	FRotator CameraRotation = FRotator::ZeroRotator;
};

UCLASS()
class QUILLARK_API UOnScreenPointerLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/*
	 * The once-a-frame pass over a canvas's pointers: each updates itself, is projected into the
	 * view, anchored there (or pinned to the screen's edge), shown or hidden, and told it moved.
	 * OnScreenPointersToSort is refilled with the canvas's pointers in their child order, or, with
	 * bSortByDistance, farthest first, each given its index as z-order so the nearest draws on top.
	 */
	UFUNCTION(BlueprintCallable, Category = "HUD")
	static void UpdateOnScreenPointers(float DeltaTime, UPARAM(ref) TArray<UOnScreenThingPointer*>& OnScreenPointersToSort, const UCanvasPanel* ParentCanvas,
		const FMatrix& ViewProjectionMatrix, const FVector2D& ScreenSize, const FVector& CameraLocation, const FRotator& CameraRotation, bool bSortByDistance);

	// The controller's local player's projection over the viewport (in pixels) and the player's
	// camera; false without a local player, a viewport or a projection.
	static bool GetPlayerView(const APlayerController* Controller, const APlayerCharacter& Player, FOnScreenPointerView& OutView);
	static void UpdateOnScreenPointers(float DeltaTime, TArray<UOnScreenThingPointer*>& OnScreenPointersToSort, const UCanvasPanel* ParentCanvas, const FOnScreenPointerView& View, bool bSortByDistance)
	{
		UpdateOnScreenPointers(DeltaTime, OnScreenPointersToSort, ParentCanvas, View.ViewProjectionMatrix, View.ScreenSize, View.CameraLocation, View.CameraRotation, bSortByDistance);
	}
};
