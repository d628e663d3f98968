/*
 * Tracks one player sensed by a tentacle hazard and broadcasts when that player changes. The first
 * Update with a valid enemy fixes a focus point below the mouth; two searches then use it, an
 * overlap sphere around it and a scan of the segment up to the mouth. A new player in the sphere
 * takes precedence over one on the segment. Enter must run first, because Update and both searches
 * work on the enemy cached there.
 */
#include "Game/Enemies/Behaviors/BehaviorImmobilizingHazard.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/ImmobilizingHazardEnemy.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/GameplayStatics.h"

namespace
{
bool IsLivePlayer(const APlayerCharacter* Player)
{
	return IsValid(Player) && !Player->IsActorBeingDestroyed();
}
}

AImmobilizingHazardEnemy* UBehaviorImmobilizingHazard::TryGetHazardEnemy() const
{
	const AEnemyControllerBase* Controller = GetEnemyController();
	AImmobilizingHazardEnemy* Hazard = Controller != nullptr ? Cast<AImmobilizingHazardEnemy>(Controller->GetPawn()) : nullptr;
	return IsValid(Hazard) && !Hazard->IsActorBeingDestroyed() ? Hazard : nullptr;
}

bool UBehaviorImmobilizingHazard::IsRunnable() const
{
	return TryGetHazardEnemy() != nullptr;
}

void UBehaviorImmobilizingHazard::Enter()
{
	Super::Enter();
	Enemy = TryGetHazardEnemy();
}

float UBehaviorImmobilizingHazard::GetMaxTentacleEndSensingRadius() const
{
	return bDynamicTentacleEndSensingRadius ? TentacleEndSensingRadius + DynamicTentacleEndRadiusChangeAmount : TentacleEndSensingRadius;
}

// With the dynamic option on and the defaults of 300 and 185, a sine of -1 gives 300, 0 gives
// 392.5 and 1 gives 485, the value GetMaxTentacleEndSensingRadius reports.
float UBehaviorImmobilizingHazard::GetTentacleEndSensingRadius() const
{
	if (!bDynamicTentacleEndSensingRadius)
	{
		return TentacleEndSensingRadius;
	}
	// Swings between the radius and its maximum, once every 4 pi seconds.
	return TentacleEndSensingRadius + (FMath::Sin(UGameplayStatics::GetTimeSeconds(this) * 0.5f) + 1.f) * 0.5f * DynamicTentacleEndRadiusChangeAmount;
}

void UBehaviorImmobilizingHazard::Update(float DeltaTime)
{
	UWorld* World = GetWorld();
	if (!IsValid(Enemy) || Enemy->IsActorBeingDestroyed() || World == nullptr)
	{
		return;
	}
	// A zero vector marks the focus as not yet found. Once set it is kept, so it does not follow
	// an enemy that moves later. Without a hit it lies FocusTraceDepth below the mouth.
	if (FocusLocation.IsZero())
	{
		const FVector Mouth = Enemy->GetMouthLocation();
		const FVector End = Mouth - FVector(0.f, 0.f, FocusTraceDepth);
		FCollisionQueryParams Params;
		Params.AddIgnoredActor(Enemy);
		FHitResult Hit;
		FocusLocation = World->LineTraceSingleByChannel(Hit, Mouth, End, ECC_Visibility, Params) ? Hit.ImpactPoint : End;
	}
	APlayerCharacter* InSphere = FindNearestInSphere(GetTentacleEndSensingRadius());
	APlayerCharacter* OnLine = FindLastOnMouthLine();
	// When the only player found is already the sensed one, no branch runs and nothing is
	// broadcast.
	if (InSphere != nullptr && InSphere != SensedCharacter)
	{
		SetSensedCharacter(InSphere);
	}
	else if (OnLine != nullptr && OnLine != SensedCharacter)
	{
		SetSensedCharacter(OnLine);
	}
	else if (InSphere == nullptr && OnLine == nullptr && IsLivePlayer(SensedCharacter))
	{
		SetSensedCharacter(nullptr);
	}
}

APlayerCharacter* UBehaviorImmobilizingHazard::FindNearestInSphere(float Radius) const
{
	// The players' bodies: pawns that are player characters.
	TArray<FOverlapResult> Overlaps;
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(Enemy);
	GetWorld()->OverlapMultiByChannel(Overlaps, FocusLocation, FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(Radius), Params);
	APlayerCharacter* Nearest = nullptr;
	float NearestSq = 0.f;
	for (const FOverlapResult& Overlap : Overlaps)
	{
		APlayerCharacter* Player = Cast<APlayerCharacter>(Overlap.GetActor());
		const float DistSq = IsLivePlayer(Player) ? FVector::DistSquared(Player->GetActorLocation(), FocusLocation) : 0.f;
		if (IsLivePlayer(Player) && (Nearest == nullptr || DistSq < NearestSq))
		{
			Nearest = Player;
			NearestSq = DistSq;
		}
	}
	return Nearest;
}

APlayerCharacter* UBehaviorImmobilizingHazard::FindLastOnMouthLine() const
{
	const FVector Mouth = Enemy->GetMouthLocation();
	APlayerCharacter* Last = nullptr;
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		// The distance is to a segment, not an endless line, so a player above the mouth or below
		// the focus counts only within 120 units of that end. Later matches overwrite earlier
		// ones: iteration order decides, not distance.
		if (IsLivePlayer(*It) && FMath::PointDistToSegment(It->GetActorLocation(), FocusLocation, Mouth) <= MouthLineSensingDistance)
		{
			Last = *It;
		}
	}
	return Last;
}

void UBehaviorImmobilizingHazard::SetSensedCharacter(APlayerCharacter* Character)
{
	// Stored before the broadcast, so a listener that calls GetSensedCharacter gets the new
	// player.
	SensedCharacter = Character;
	OnSensedEnemyChanged.Broadcast(Character);
}
