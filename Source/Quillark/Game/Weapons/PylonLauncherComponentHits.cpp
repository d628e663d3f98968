// The pylon launcher's beam hits and damage.
#include "Game/Weapons/PylonLauncherComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Engine/World.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "GameFramework/Pawn.h"
#include "KZWParticleComponent.h"

namespace
{
	// Enemies and the environment.
	constexpr uint8 BeamDamageTarget = 6;

	bool IsLiveConnection(const FPylonConnection& Connection)
	{
		return Connection.IsValid() && Connection.Mode == EPylonConnectionMode::Connected;
	}
}

void UPylonLauncherComponent::CollectAttachedActors(FActorList& OutActors, TMap<AActor*, UKZWParticleComponent*>* OutHits) const
{
	for (const FPylonConnection& Connection : PylonConnections)
	{
		if (!Connection.IsValid()
			|| (Connection.Mode != EPylonConnectionMode::Connected && Connection.Mode != EPylonConnectionMode::ConnectedButDamageAttachedOnly))
		{
			continue;
		}
		for (const APylonLauncherPylon* Pylon : {Connection.A, Connection.B})
		{
			AActor* Stuck = Pylon->GetAttachParentActor();
			if (Stuck == nullptr)
			{
				continue;
			}
			OutActors.AddUnique(Stuck);
			if (OutHits != nullptr)
			{
				OutHits->Add(Stuck, Connection.ConnectionEffect);
			}
		}
	}
}

void UPylonLauncherComponent::TraceBeamHits()
{
	UWorld* World = GetWorld();
	const AActor* Owner = GetOwner();
	const APawn* OwnerPawn = Cast<APawn>(IsValid(Owner) ? Owner->GetOwner() : nullptr);
	// Only the machine that controls the weapon sweeps.
	if (World == nullptr || PylonConnections.IsEmpty() || (IsValid(Owner) && OwnerPawn != nullptr && !OwnerPawn->IsLocallyControlled())
		|| (IsValid(Owner) && OwnerPawn == nullptr && !Owner->HasAuthority()))
	{
		return;
	}
	FCollisionObjectQueryParams Objects;
	for (const TEnumAsByte<ECollisionChannel>& Type : ObjectTypesToDamage)
	{
		Objects.AddObjectTypesToQuery(Type.GetValue());
	}
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(BeamDamageRadius);
	FCollisionQueryParams Params(TEXT("PylonLauncherBeamDamageTrace"), false);
	const bool bAsync = WeaponConsoleVariables::CVarPylonLauncherUseAsyncTraces.GetValueOnGameThread();
	TMap<AActor*, UKZWParticleComponent*> Hits;
	FActorList Attached;
	CollectAttachedActors(Attached, bAsync ? nullptr : &Hits);
	for (AActor* Actor : Attached)
	{
		Params.AddIgnoredActor(Actor);
	}
	for (const FPylonConnection& Connection : PylonConnections)
	{
		if (!IsLiveConnection(Connection))
		{
			continue;
		}
		const FVector A = Connection.A->GetBeamOriginLocation();
		const FVector B = Connection.B->GetBeamOriginLocation();
		if (bAsync)
		{
			PendingTraceHandles.Add(World->AsyncSweepByObjectType(EAsyncTraceType::Multi, A, B, FQuat::Identity, Objects, Sphere, Params));
			PendingTraceEffects.Add(Connection.ConnectionEffect);
			continue;
		}
		TArray<FHitResult> SweepHits;
		World->SweepMultiByObjectType(SweepHits, A, B, FQuat::Identity, Objects, Sphere, Params);
		for (const FHitResult& Hit : SweepHits)
		{
			AActor* Actor = Hit.GetActor();
			if (IsValid(Actor))
			{
				// Later beams of this call do not hit it again.
				Hits.Add(Actor, Connection.ConnectionEffect);
				Params.AddIgnoredActor(Actor);
			}
		}
	}
	if (bAsync)
	{
		bAsyncResultsPending = true;
	}
	else if (Hits.Num() > 0)
	{
		DeliverBeamHits(Hits);
	}
}

void UPylonLauncherComponent::ProcessAsyncTraceResults()
{
	if (!bAsyncResultsPending)
	{
		return;
	}
	TMap<AActor*, UKZWParticleComponent*> Hits;
	FActorList Attached;
	CollectAttachedActors(Attached, &Hits);
	UWorld* World = GetWorld();
	for (int32 Index = 0; Index < PendingTraceHandles.Num(); ++Index)
	{
		FTraceDatum Datum;
		if (World == nullptr || !World->QueryTraceData(PendingTraceHandles[Index], Datum) || !IsValid(PendingTraceEffects[Index]))
		{
			continue;
		}
		for (const FHitResult& Hit : Datum.OutHits)
		{
			if (AActor* Actor = Hit.GetActor(); IsValid(Actor))
			{
				Hits.Add(Actor, PendingTraceEffects[Index]);
			}
		}
	}
	PendingTraceHandles.Reset();
	PendingTraceEffects.Reset();
	bAsyncResultsPending = false;
	if (Hits.Num() > 0)
	{
		DeliverBeamHits(Hits);
	}
}

void UPylonLauncherComponent::AddDamage(const FPylonDamageEntry& Entry)
{
	FPylonDamageEntry* Held = PendingDamages.FindByPredicate([&Entry](const FPylonDamageEntry& Pending) { return Pending.Target == Entry.Target; });
	if (Held == nullptr)
	{
		PendingDamages.Add(Entry);
		return;
	}
	Held->Damage += Entry.Damage;
	if (Held->Location.IsZero())
	{
		Held->Location = Entry.Location;
	}
}

bool UPylonLauncherComponent::HandleDealDamage()
{
	int32 Processed = 0;
	int32 Dealt = 0;
	while (Processed < PendingDamages.Num() && Dealt < MaxEnemiesDamagedPerFrame)
	{
		const FPylonDamageEntry& Entry = PendingDamages[Processed++];
		AActor* Target = Cast<AActor>(Entry.Target);
		if (!IsValid(Target))
		{
			continue;
		}
		FCorvainDamageDescriptor Descriptor;
		Descriptor.Damage = Entry.Damage;
		Descriptor.DamageDuration = 0.f;
		Descriptor.MaxDoTStacks = 0;
		Descriptor.InstantlyTickAtStart = true;
		Descriptor.DamageDelay = 0.f;
		Descriptor.Impulse = 0.f;
		Descriptor.DamageTypeClass = DamageTypeClass;
		Descriptor.DamageTarget = BeamDamageTarget;
		Descriptor.ImpactType = EDamageImpactType::Light;
		Descriptor.SourceType = EDamageSourceType::Unknown;
		Descriptor.ForceLocationMultiplierProcessing = !Entry.Location.IsZero();
		Descriptor.RadialData.DamageRadius = 0.f;
		Descriptor.RadialData.OuterDamage = 0.f;
		Descriptor.RadialData.Falloff = 1.f;
		Descriptor.RadialData.CollisionChannel = ECC_WorldDynamic;
		Descriptor.ExplosionData.FluidForce = 10000.f;
		UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptorWithLocation(Target, GetOwner(), Descriptor, Entry.Location);
		++Dealt;
	}
	PendingDamages.RemoveAt(0, Processed);
	return PendingDamages.IsEmpty();
}
