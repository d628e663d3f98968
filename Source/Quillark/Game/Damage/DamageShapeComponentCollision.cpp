#include "Game/Damage/DamageShapeComponent.h"

#include "Components/CapsuleComponent.h"
#include "EngineUtils.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/DamageSpline.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	template <typename T>
	void AddLiveActors(const UWorld* World, TArray<TWeakObjectPtr<AActor>>& Out)
	{
		for (TActorIterator<T> It(World); It; ++It)
		{
			if (!It->IsPendingKill())
			{
				Out.Add(*It);
			}
		}
	}
}

void UDamageShapeComponent::GatherTargets()
{
	PlayerTargets.Reset();
	EnemyTargets.Reset();
	BlockerTargets.Reset();
	const uint8 Mask = IsValid(Data) ? Data->DamageTarget : 0;
	if ((Mask & static_cast<uint8>(EDamageTarget::Player)) != 0)
	{
		AddLiveActors<APlayerCharacter>(GetWorld(), PlayerTargets);
	}
	else if ((Mask & static_cast<uint8>(EDamageTarget::Enemy)) != 0)
	{
		AddLiveActors<AEnemyBase>(GetWorld(), EnemyTargets);
	}
	if (const ADamageShapeManager* Manager = ADamageShapeManager::Get(this))
	{
		for (UDamageShapeBlockerComponent* Blocker : Manager->DamageShapeBlockerList)
		{
			if (IsValid(Blocker) && (Blocker->DamageTarget & Mask) != 0)
			{
				BlockerTargets.Add(Blocker);
			}
		}
	}
}

bool UDamageShapeComponent::TestCapsule(const FVector& Location, float CapsuleRadius, float HalfHeight, FDamageShapeSplinePoint& Point) const
{
	const ADamageSpline* Spline = IsValid(Data) ? Data->GetSplineObject() : nullptr;
	const int32 Count = Spline != nullptr ? FMath::Min(Spline->Slices.Num(), CurSliceDataList.Num()) : 0;
	if (Count < 1)
	{
		return false;
	}
	const FTransform& Transform = GetComponentTransform();
	const FVector Core(0.f, 0.f, HalfHeight - CapsuleRadius);
	const float Reach = CapsuleRadius + Spline->GetRadius();
	auto SweptPoint = [&](int32 I) {
		const FSliceData& Slice = CurSliceDataList[I];
		return FMath::ClosestPointOnSegment(Location, Transform.TransformPosition(Slice.PreviousPosition), Transform.TransformPosition(Slice.Position));
	};
	float Best = BIG_NUMBER;
	FVector Current = SweptPoint(0);
	for (int32 I = 0; I < Count; ++I)
	{
		const FVector Next = SweptPoint((I + 1) % Count);
		FVector OnCore;
		FVector OnShape;
		FMath::SegmentDistToSegmentSafe(Location - Core, Location + Core, Current, Next, OnCore, OnShape);
		const float DistanceSquared = FVector::DistSquared(OnCore, OnShape);
		if (DistanceSquared < Reach * Reach)
		{
			Point = {Current, I};
			return true;
		}
		if (DistanceSquared < Best)
		{
			Best = DistanceSquared;
			Point = {Current, I};
		}
		Current = Next;
	}
	return false;
}

void UDamageShapeComponent::TestTarget(AActor* Target, bool bOncePerTarget, FDamageShapeSplinePoint& Point)
{
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Target);
	const UHealthComponent* Health = Character != nullptr ? Character->GetHealthComponent() : nullptr;
	const UCapsuleComponent* Capsule = Character != nullptr ? Character->GetCapsuleComponent() : nullptr;
	if (!IsValid(Target) || Health == nullptr || !Health->IsAlive() || Capsule == nullptr)
	{
		return;
	}
	const FVector Scale = Capsule->GetComponentScale();
	if (!TestCapsule(Capsule->GetComponentLocation(), Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y), Capsule->GetUnscaledCapsuleHalfHeight() * Scale.Z, Point))
	{
		return;
	}
	if (bOncePerTarget)
	{
		if (CollidedActors.Contains(Target))
		{
			return;
		}
		CollidedActors.Add(Target);
	}
	if (!IsInGameThread())
	{
		PendingDamagedActors.Add(Target);
		return;
	}
	DealDamageTo(Target);
}

void UDamageShapeComponent::CollideTargets()
{
	const bool bGameThread = IsInGameThread();
	for (const TWeakObjectPtr<AActor>& Player : PlayerTargets)
	{
		if (!Player.IsValid())
		{
			continue;
		}
		FDamageShapeSplinePoint Point{GetComponentLocation(), 0};
		TestTarget(Player.Get(), false, Point);
		if (bGameThread)
		{
			ClosestPointsToPlayers.Add(Player.Get(), Point);
		}
		else
		{
			PendingClosestPoints.Emplace(Player, Point);
		}
	}
	for (const TWeakObjectPtr<AActor>& Enemy : EnemyTargets)
	{
		FDamageShapeSplinePoint Scratch;
		if (Enemy.IsValid())
		{
			TestTarget(Enemy.Get(), true, Scratch);
		}
	}
	for (const TWeakObjectPtr<UDamageShapeBlockerComponent>& Weak : BlockerTargets)
	{
		UDamageShapeBlockerComponent* Blocker = Weak.Get();
		if (!IsValid(Blocker))
		{
			continue;
		}
		const FVector Scale = Blocker->GetComponentScale();
		FDamageShapeSplinePoint Scratch;
		if (!TestCapsule(Blocker->GetComponentLocation(), Blocker->Radius * FMath::Min(Scale.X, Scale.Y), Blocker->CapsuleHalfHeight * Scale.Z, Scratch))
		{
			continue;
		}
		if (bGameThread)
		{
			BroadcastBlockerHit(Blocker);
		}
		else
		{
			PendingBlockerHits.Add(Blocker);
		}
	}
}

void UDamageShapeComponent::BroadcastBlockerHit(UDamageShapeBlockerComponent* Blocker)
{
	OnDamageShapeBlockerHit.Broadcast(this, Blocker);
	Blocker->OnDamageShapeHit.Broadcast(this, Blocker);
}

void UDamageShapeComponent::DealDamageTo(AActor* Target)
{
	if (!IsValid(Data))
	{
		return;
	}
	for (const FDamageShapeDamage& Entry : Data->DamagesList)
	{
		UClass* Class = Entry.DamageType.Get();
		if (Class == nullptr || Class->IsPendingKill() || !Class->IsChildOf(UCorvainDamageType::StaticClass()))
		{
			continue;
		}
		const UCorvainDamageType* Type = GetDefault<UCorvainDamageType>(Class);
		FCorvainDamageDescriptor Descriptor;
		Descriptor.Damage = Type->Damage * Entry.DamageMultiplier;
		Descriptor.DamageDuration = Type->DamageDuration;
		Descriptor.MaxDoTStacks = 0;
		Descriptor.InstantlyTickAtStart = Type->InstantlyTickAtStart;
		Descriptor.DamageDelay = Type->DamageDelay;
		Descriptor.Impulse = Type->Impulse;
		Descriptor.DamageTypeClass = Entry.DamageType;
		Descriptor.DamageTarget = Data->DamageTarget;
		Descriptor.ImpactType = Type->ImpactType;
		Descriptor.SourceType = EDamageSourceType::DamageShape;
		Descriptor.ForceLocationMultiplierProcessing = false;
		Descriptor.RadialData.DamageRadius = Type->DamageRadius;
		Descriptor.RadialData.OuterDamage = Type->OuterDamage;
		Descriptor.RadialData.Falloff = Type->Falloff;
		Descriptor.RadialData.CollisionChannel = Data->ExplosionCollisionChannel;
		Descriptor.ExplosionData.ParticleName = NAME_None;
		Descriptor.ExplosionData.AudioEvent = nullptr;
		Descriptor.ExplosionData.FluidForce = 10000.f;
		Descriptor.DamagePfx = Entry.DamagePfx;
		UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Target, this, Descriptor);
	}
}

void UDamageShapeComponent::OnBeginShapeOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep, const FHitResult& SweepResult)
{
	DealDamageTo(OtherActor);
}
