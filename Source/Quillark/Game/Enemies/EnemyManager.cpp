#include "EnemyManager.h"

#include "Components/CapsuleComponent.h"
#include "CorvainGameState.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Kismet/GameplayStatics.h"

AEnemyManager* AEnemyManager::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	UClass* ManagerClass = GameState && GameState->GetEnemyManagerClass() ? GameState->GetEnemyManagerClass().Get() : AEnemyManager::StaticClass();
	return Cast<AEnemyManager>(UGameplayStatics::GetActorOfClass(WorldContextObject, ManagerClass));
}

void AEnemyManager::GetEnemiesWhoseCapsuleOverlapsSphere(const FVector& Center, float Radius, TArray<AEnemyBase*>& OutEnemies) const
{
	for (AEnemyBase* Enemy : Enemies)
	{
		const UCapsuleComponent* Capsule = IsValid(Enemy) && !Enemy->IsActorBeingDestroyed() ? Enemy->GetCapsuleComponent() : nullptr;
		if (!IsValid(Capsule))
		{
			continue;
		}
		const FVector Scale = Capsule->GetComponentScale();
		const float CapsuleRadius = Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y);
		const float AxisHalf = FMath::Max(Capsule->GetUnscaledCapsuleHalfHeight() * Scale.Z - CapsuleRadius, 0.f);
		const FVector Middle = Capsule->GetComponentLocation();
		const FVector OnAxis(Middle.X, Middle.Y, FMath::Clamp(Center.Z, Middle.Z - AxisHalf, Middle.Z + AxisHalf));
		if (FVector::Dist(Center, OnAxis) < CapsuleRadius + Radius)
		{
			OutEnemies.Add(Enemy);
		}
	}
}

namespace
{
FVector EnemyLocation(const AEnemyBase* Enemy)
{
	const USceneComponent* Root = Enemy->GetRootComponent();
	return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

bool IsEnemyInvulnerable(const AEnemyBase* Enemy)
{
	const UHealthComponent* Health = Enemy->GetHealthComponent();
	return Health && Health->IsInvulnerable(-1);
}
}

void AEnemyManager::GetNearbyEnemiesNew(const FVector& Pos, float MaxDist, TArray<AEnemyBase*>& OutEnemies, const AEnemyBase* ExcludedEnemy, bool bIgnoreInvulnerableEnemies) const
{
	OutEnemies.Reset();
	const float MaxDistSquared = MaxDist * MaxDist;
	for (AEnemyBase* Enemy : Enemies)
	{
		if (!Enemy || Enemy == ExcludedEnemy || FVector::DistSquared(EnemyLocation(Enemy), Pos) > MaxDistSquared)
		{
			continue;
		}
		if (!bIgnoreInvulnerableEnemies || !IsEnemyInvulnerable(Enemy))
		{
			OutEnemies.Add(Enemy);
		}
	}
}

TArray<AEnemyBase*> AEnemyManager::GetNearbyEnemies(const FVector& Pos, float MaxDist, const AEnemyBase* ExcludedEnemy, bool bIgnoreInvulnerableEnemies) const
{
	TArray<AEnemyBase*> Nearby;
	Nearby.Reserve(8);
	GetNearbyEnemiesNew(Pos, MaxDist, Nearby, ExcludedEnemy, bIgnoreInvulnerableEnemies);
	return Nearby;
}
