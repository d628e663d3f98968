/*
 * Supplies a world-marking widget with its canvas slot, its distance to the player, a projection
 * to pixels and a background line trace. The slot, controller and local player are cached but
 * looked up again on demand, since they may be absent at construction or change later. LineOfSight
 * starts a trace and registers a latent action; the world's latent manager polls that action until
 * the result arrives, and the action then writes the hit and resumes the calling node.
 */
#include "UI/OnScreenThingPointer.h"

#include "Components/CanvasPanelSlot.h"
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Pawn.h"
#include "WorldCollision.h"

namespace
{
	// The latent part of LineOfSight: waits for the trace's result and hands its first hit on.
	class FLineOfSightAction : public FPendingLatentAction
	{
	public:
		FLineOfSightAction(UOnScreenThingPointer& InPointer, FHitResult& InOutHit, const FLatentActionInfo& LatentInfo, const FTraceHandle& InHandle)
			: Pointer(&InPointer), OutHit(InOutHit), ExecutionFunction(LatentInfo.ExecutionFunction), OutputLink(LatentInfo.Linkage), CallbackTarget(LatentInfo.CallbackTarget), Handle(InHandle)
		{
		}

		virtual void UpdateOperation(FLatentResponse& Response) override
		{
			UWorld* World = Pointer.IsValid() ? Pointer->GetWorld() : nullptr;
			FTraceDatum Datum;
			if (World == nullptr || !World->QueryTraceData(Handle, Datum))
			{
				// Returning without a finish keeps the action registered, so it is polled again.
				return;
			}
			// A trace that hit nothing still finishes the node, with an empty result replacing
			// whatever the variable held.
			OutHit = Datum.OutHits.Num() > 0 ? Datum.OutHits[0] : FHitResult();
			Response.FinishAndTriggerIf(true, ExecutionFunction, OutputLink, CallbackTarget);
		}

	private:
		// Weak, so a pending trace does not keep the widget alive.
		TWeakObjectPtr<UOnScreenThingPointer> Pointer;
		// Refers to the caller's variable, which is written on a later poll and so must outlive
		// the action.
		FHitResult& OutHit;
		FName ExecutionFunction;
		int32 OutputLink = -1;
		FWeakObjectPtr CallbackTarget;
		FTraceHandle Handle;
	};
}

UOnScreenThingPointer::UOnScreenThingPointer()
{
	// Made without a slot: GetCanvasSlot finds it once the pointer is on a canvas.
	CachedCanvasSlot = Cast<UCanvasPanelSlot>(Slot);
}

void UOnScreenThingPointer::NativeConstruct()
{
	CachedPlayerController = Cast<ACorvainPlayerController>(GetOwningPlayer());
	Super::NativeConstruct();
}

UCanvasPanelSlot* UOnScreenThingPointer::GetCanvasSlot()
{
	// The cache is a plain pointer that does not keep the slot alive, so it is compared with the
	// current Slot before being handed out. A move to another canvas is caught the same way.
	if (CachedCanvasSlot == nullptr || CachedCanvasSlot != Slot)
	{
		CachedCanvasSlot = Cast<UCanvasPanelSlot>(Slot);
	}
	return CachedCanvasSlot;
}

float UOnScreenThingPointer::DistanceToPlayer() const
{
	const APlayerController* Controller = GetOwningPlayer();
	const APawn* Pawn = IsValid(Controller) ? Controller->AcknowledgedPawn : nullptr;
	if (!IsValid(Pawn))
	{
		return 0.f;
	}
	const USceneComponent* Root = Pawn->GetRootComponent();
	return FVector::Dist(Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector, TargetPoint);
}

bool UOnScreenThingPointer::IsPlayerWithinRange(float Range) const
{
	// The limit is inclusive. Without a pawn the distance is 0, so a range of 0 or more passes.
	return Range >= DistanceToPlayer();
}

bool UOnScreenThingPointer::IsPlayerControllerInCinematicMode()
{
	// Looked up again when construction found no controller of this class or the cached one has
	// gone.
	if (!CachedPlayerController.IsValid())
	{
		CachedPlayerController = Cast<ACorvainPlayerController>(GetOwningPlayer());
	}
	const ACorvainPlayerController* Controller = CachedPlayerController.Get();
	return IsValid(Controller) && Controller->IsInEngineCinematicMode();
}

FVector2D UOnScreenThingPointer::ProjectVectorToScreen(FVector TargetVector)
{
	if (!CachedLocalPlayer.IsValid())
	{
		const APlayerController* Controller = GetOwningPlayer();
		CachedLocalPlayer = Controller != nullptr ? Controller->GetLocalPlayer() : nullptr;
	}
	const ULocalPlayer* LocalPlayer = CachedLocalPlayer.Get();
	const bool bHasViewport = GEngine != nullptr && GEngine->GameViewport != nullptr;
	if (LocalPlayer == nullptr || !bHasViewport || !LocalPlayer->GetProjectionData(nullptr, ProjectionData))
	{
		return FVector2D::ZeroVector;
	}
	const FVector4 Clip = ProjectionData.ComputeViewProjectionMatrix().TransformFVector4(FVector4(TargetVector, 1.f));
	if (Clip.W == 0.f)
	{
		return FVector2D::ZeroVector;
	}
	// As in the pointer pass, the absolute W keeps a point behind the camera on its mirrored side.
	// Such a point can still land within the screen, so the result does not tell whether it is in
	// view.
	const float AbsW = FMath::Abs(Clip.W);
	// On a 1920 by 1080 screen, a divided X and Y of 0.5 give 1440 and 810.
	const FVector2D Size = GetScreenSize();
	// Not flipped: measured from the bottom, unlike the pointer pass's anchors.
	return FVector2D((Clip.X / AbsW + 1.f) * 0.5f * Size.X, (Clip.Y / AbsW + 1.f) * 0.5f * Size.Y);
}

void UOnScreenThingPointer::LineOfSight(FVector Start, FVector End, ETraceTypeQuery TraceChannel, const TArray<AActor*>& ActorsToIgnore, FLatentActionInfo LatentInfo, FHitResult& OutHit)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FLatentActionManager& Latent = World->GetLatentActionManager();
	// One trace at a time for each node: a call made while one is pending is dropped, along with
	// its new start and end.
	if (Latent.FindExistingAction<FLineOfSightAction>(LatentInfo.CallbackTarget, LatentInfo.UUID) != nullptr)
	{
		return;
	}
	FCollisionQueryParams Params(TEXT("LineTraceSingle"), false);
	Params.bReturnPhysicalMaterial = true;
	Params.bReturnFaceIndex = true;
	Params.AddIgnoredActors(ActorsToIgnore);
	const FTraceHandle Handle = World->AsyncLineTraceByChannel(EAsyncTraceType::Single, Start, End, ConvertToCollisionChannel(TraceChannel), Params);
	// The latent manager takes ownership of the action and deletes it when it is done.
	Latent.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID, new FLineOfSightAction(*this, OutHit, LatentInfo, Handle));
}
