#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPtr.h"
#include "WidgetMeshRenderer.h"
#include "ZRNUserWidget.h"
#include "CorvainCaptureWidget.generated.h"

class UStaticMesh;
class UTextureRenderTarget2D;
struct FStreamableHandle;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCorvainCaptureWidgetSignature);

/*
 * A spinning 3-D preview of a static mesh in the UI: on each delayed tick while it is visible it
 * turns the mesh by TargetRotationSpeed, frames it from its bounding sphere and the field of view,
 * and draws it into RenderTarget, which content shows. A mesh given by soft reference is loaded
 * asynchronously; a later request wins over one still loading.
 */
UCLASS(Blueprintable)
class QUILLARK_API UCorvainCaptureWidget : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Capture")
	void SetSoftStaticMesh(TSoftObjectPtr<UStaticMesh> SoftStaticMesh);
	UFUNCTION(BlueprintCallable, Category = "Capture")
	void SetHardStaticMesh(UStaticMesh* HardStaticMesh);
	UFUNCTION(BlueprintCallable, Category = "Capture")
	void SetUserData(uint8 UserDataX, uint8 UserDataY, uint8 UserDataZ, uint8 UserDataW);

	virtual bool DelayTick(float DeltaTime) override;

	// The framing distance for a bounding sphere of that radius at that field of view (degrees,
	// at least 0.0001).
	static float GetFramingDistance(float Radius, float FieldOfViewDegrees);
	const FWidgetMeshRenderer& GetMeshRenderer() const { return MeshRenderer; }
	const FWidgetMeshUserData& GetUserData() const { return UserData; }
	bool IsLoadingMesh() const { return MeshLoadHandle.IsValid(); }

	UPROPERTY(BlueprintAssignable, Category = "Capture")
	FCorvainCaptureWidgetSignature OnStaticMeshLoaded;
	UPROPERTY(Transient)
	UStaticMesh* LiveStaticMesh = nullptr;

protected:
	virtual void NativeOnInitialized() override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Capture")
	FRotator TargetRotationSpeed = FRotator::ZeroRotator;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Capture")
	FRotator TargetRotation = FRotator::ZeroRotator;
	UPROPERTY(EditAnywhere, Category = "Capture")
	TSoftObjectPtr<UStaticMesh> StaticMesh;
	UPROPERTY(EditAnywhere, Category = "Capture")
	bool bTwoSided = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Capture")
	UTextureRenderTarget2D* RenderTarget = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Capture")
	FVector CaptureOffset = FVector::ZeroVector;
	UPROPERTY(EditAnywhere, Category = "Capture")
	float FieldOfView = 45.f;

private:
	void OnSoftMeshLoaded(TSoftObjectPtr<UStaticMesh> Requested);
	void Render();

	FSoftObjectPath PendingMeshPath;
	TSharedPtr<FStreamableHandle> MeshLoadHandle;
	FWidgetMeshUserData UserData;
	FWidgetMeshRenderer MeshRenderer;
};
