/*
 * Starts a batch of line traces and routes each answer back to the batch it belongs to.
 * RaycastAsync builds a latent action, issues one trace per element and hands the action to the
 * world's latent action manager. OnTraceDone later looks that action up by callback target and
 * UUID and fills in the element with the matching handle; the action itself decides when the node
 * resumes.
 */
#include "AsyncRaycastHelperLibrary.h"

#include "AsyncRaycastLatentAction.h"
#include "CollisionQueryParams.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "PhysicsEngine/PhysicsSettings.h"

namespace
{
	// A context that is not an actor, such as a component, resolves to the nearest actor among its
	// outers.
	const AActor* ActorOfContext(const UObject* WorldContext)
	{
		if (const AActor* Actor = Cast<AActor>(WorldContext))
		{
			return Actor;
		}
		return WorldContext != nullptr ? WorldContext->GetTypedOuter<AActor>() : nullptr;
	}
}

void UAsyncRaycastHelperLibrary::RaycastAsync(UObject* WorldContext, TArray<FAsyncRaycast>& AsyncRaycasts, TEnumAsByte<ETraceTypeQuery> TraceChannel, bool bTraceComplex, bool bIgnoreSelf, const TArray<AActor*>& ActorsToIgnore, FLatentActionInfo LatentInfo)
{
	UWorld* World = WorldContext != nullptr ? WorldContext->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	FLatentActionManager& LatentManager = World->GetLatentActionManager();
	// A node triggered again while its batch is pending changes nothing, as target and UUID must
	// name one batch for OnTraceDone to find it.
	if (LatentManager.FindExistingAction<FAsyncRaycastLatentAction>(LatentInfo.CallbackTarget, LatentInfo.UUID) != nullptr)
	{
		return;
	}
	FAsyncRaycastLatentAction* Action = new FAsyncRaycastLatentAction(World, AsyncRaycasts, LatentInfo);
	// The delegate carries weak pointers and the UUID instead of the action's address, because the
	// action can be deleted before an answer comes.
	Action->TraceDoneDelegate = FTraceDelegate::CreateStatic(&UAsyncRaycastHelperLibrary::OnTraceDone, TWeakObjectPtr<UWorld>(World), FWeakObjectPtr(LatentInfo.CallbackTarget), LatentInfo.UUID);
	const ECollisionChannel Channel = ConvertToCollisionChannel(TraceChannel);
	const FCollisionQueryParams Params = MakeQueryParams(WorldContext, bTraceComplex, bIgnoreSelf, ActorsToIgnore);
	for (FAsyncRaycast& Raycast : Action->Raycasts)
	{
		// The handle is kept in the action's own copy, the one FindByHandle searches, and not in
		// the caller's array.
		Raycast.TraceHandle = World->AsyncLineTraceByChannel(EAsyncTraceType::Single, Raycast.Start, Raycast.End, Channel, Params, FCollisionResponseParams::DefaultResponseParam, &Action->TraceDoneDelegate, 0);
	}
	LatentManager.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID, Action);
}

FCollisionQueryParams UAsyncRaycastHelperLibrary::MakeQueryParams(const UObject* WorldContext, bool bTraceComplex, bool bIgnoreSelf, const TArray<AActor*>& ActorsToIgnore)
{
	static const FName TraceTag(TEXT("LineTraceSingle"));
	FCollisionQueryParams Params(TraceTag, bTraceComplex);
	Params.bReturnPhysicalMaterial = true;
	Params.bReturnFaceIndex = !UPhysicsSettings::Get()->bSuppressFaceRemapTable;
	Params.AddIgnoredActors(ActorsToIgnore);
	if (bIgnoreSelf)
	{
		Params.AddIgnoredActor(ActorOfContext(WorldContext));
	}
	return Params;
}

void UAsyncRaycastHelperLibrary::OnTraceDone(const FTraceHandle& Handle, FTraceDatum& Datum, TWeakObjectPtr<UWorld> World, FWeakObjectPtr CallbackTarget, int32 UUID)
{
	UWorld* LiveWorld = World.Get();
	UObject* Target = CallbackTarget.Get();
	if (LiveWorld == nullptr || Target == nullptr)
	{
		return;
	}
	FAsyncRaycastLatentAction* Action = LiveWorld->GetLatentActionManager().FindExistingAction<FAsyncRaycastLatentAction>(Target, UUID);
	// An answer for a batch that has ended finds no action, or a newer one without this handle,
	// and is dropped.
	FAsyncRaycast* Raycast = Action != nullptr ? Action->FindByHandle(Handle) : nullptr;
	if (Raycast == nullptr)
	{
		return;
	}
	Raycast->HitReturn = Datum.OutHits.Num() > 0;
	// On a miss HitResult keeps what the caller's element held, so HitReturn has to be read first.
	if (Raycast->HitReturn)
	{
		Raycast->HitResult = Datum.OutHits[0];
	}
	Raycast->bCompleted = true;
}
