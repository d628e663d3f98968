#include "EnemyManager.h"

#include "Components/CapsuleComponent.h"
#include "CorvainGameState.h"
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
