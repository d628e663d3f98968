#include "UI/CorvainCaptureWidget.h"

#include "Components/PanelWidget.h"
#include "Engine/AssetManager.h"
#include "Engine/StaticMesh.h"
#include "Engine/StreamableManager.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Math/ReversedZProjectionMatrix.h"
#include "Math/RotationMatrix.h"
#include "Math/TranslationMatrix.h"
#include "RenderCore.h"

namespace
{
	constexpr float MinFieldOfView = 0.0001f;
	// The mesh's bounding sphere fills two thirds of the view's width.
	constexpr float FramingMargin = 1.5f;

	// From the engine's axes (X forward, Y right, Z up) to view space (X right, Y up, Z forward).
	const FMatrix ViewAxes(FPlane(0.f, 0.f, 1.f, 0.f), FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, 1.f, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f));
}

void UCorvainCaptureWidget::NativeOnInitialized()
{
	SetSoftStaticMesh(StaticMesh);
	Super::NativeOnInitialized();
}

void UCorvainCaptureWidget::SetSoftStaticMesh(TSoftObjectPtr<UStaticMesh> SoftStaticMesh)
{
	if (MeshLoadHandle.IsValid())
	{
		MeshLoadHandle->CancelHandle();
		MeshLoadHandle.Reset();
	}
	if (SoftStaticMesh.IsNull())
	{
		PendingMeshPath.Reset();
		StaticMesh.Reset();
		LiveStaticMesh = nullptr;
		return;
	}
	PendingMeshPath = SoftStaticMesh.ToSoftObjectPath();
	// The completion holds the widget weakly: a widget gone before its mesh is never touched.
	TWeakObjectPtr<UCorvainCaptureWidget> WeakThis(this);
	MeshLoadHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(PendingMeshPath, FStreamableDelegate::CreateLambda([WeakThis, SoftStaticMesh]() {
		if (UCorvainCaptureWidget* Widget = WeakThis.Get())
		{
			Widget->OnSoftMeshLoaded(SoftStaticMesh);
		}
	}), AsyncLoadHighPriority);
}

// A load that finishes after a newer request, or that found something other than a mesh, sets
// nothing of its own.
void UCorvainCaptureWidget::OnSoftMeshLoaded(TSoftObjectPtr<UStaticMesh> Requested)
{
	if (PendingMeshPath != Requested.ToSoftObjectPath())
	{
		return;
	}
	MeshLoadHandle.Reset();
	SetHardStaticMesh(Cast<UStaticMesh>(Requested.ToSoftObjectPath().ResolveObject()));
}

void UCorvainCaptureWidget::SetHardStaticMesh(UStaticMesh* HardStaticMesh)
{
	if (HardStaticMesh == nullptr)
	{
		StaticMesh.Reset();
		LiveStaticMesh = nullptr;
		return;
	}
	StaticMesh = HardStaticMesh;
	LiveStaticMesh = HardStaticMesh;
	MeshRenderer.Init(HardStaticMesh);
	OnStaticMeshLoaded.Broadcast();
}

void UCorvainCaptureWidget::SetUserData(uint8 UserDataX, uint8 UserDataY, uint8 UserDataZ, uint8 UserDataW)
{
	UserData.X = UserDataX;
	UserData.Y = UserDataY;
	UserData.Z = UserDataZ;
	UserData.W = UserDataW;
}

float UCorvainCaptureWidget::GetFramingDistance(float Radius, float FieldOfViewDegrees)
{
	const float HalfTan = FMath::Tan(FMath::Max(FieldOfViewDegrees, MinFieldOfView) * PI / 360.f);
	return FramingMargin * Radius / HalfTan;
}

// Hidden, without a mesh or without a target, nothing is drawn and the mesh does not turn.
bool UCorvainCaptureWidget::DelayTick(float DeltaTime)
{
	if (IsVisibleInHierarchy() && IsValid(LiveStaticMesh) && IsValid(RenderTarget))
	{
		TargetRotation += TargetRotationSpeed * DeltaTime;
		Render();
	}
	return Super::DelayTick(DeltaTime);
}

void UCorvainCaptureWidget::Render()
{
	const float Fov = FMath::Max(FieldOfView, MinFieldOfView);
	const FBoxSphereBounds Bounds(LiveStaticMesh->GetBoundingBox());
	const FVector Framed = CaptureOffset + GetFramingDistance(Bounds.SphereRadius, Fov) * FVector(1.f, 0.f, 0.f);
	const FMatrix Model = FTranslationMatrix(-Bounds.Origin) * FRotationMatrix(TargetRotation) * FTranslationMatrix(Framed);
	const FMatrix View = FRotationMatrix::MakeFromX(Framed).GetTransposed() * ViewAxes;
	const float Aspect = RenderTarget->SizeY > 0 ? static_cast<float>(RenderTarget->SizeX) / RenderTarget->SizeY : 1.f;
	const FMatrix Projection = FReversedZProjectionMatrix(Fov * PI / 360.f, Aspect, 1.f, GNearClippingPlane);
	MeshRenderer.RenderToTarget(Model, View * Projection, RenderTarget, UserData, bTwoSided);
}
