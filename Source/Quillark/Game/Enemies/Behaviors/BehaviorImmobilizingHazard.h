#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorImmobilizingHazard.generated.h"

class AImmobilizingHazardEnemy;
class APlayerCharacter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEnemySensed, APlayerCharacter*, SensedCharacter);

/**
 * The grabbing enemy's senses: which player is near the tentacle's end (a sphere round the ground
 * point below the mouth, whose radius may breathe) or stands on the line from that point to the
 * mouth. Every change is announced; content decides on the grab.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorImmobilizingHazard : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float FocusTraceDepth = 10000.f;
	static constexpr float MouthLineSensingDistance = 120.f;

	virtual bool IsRunnable() const override;
	virtual void Enter() override;
	virtual void Update(float DeltaTime) override;

	APlayerCharacter* GetSensedCharacter() const { return SensedCharacter; }
	// The sphere's radius at this moment.
	float GetTentacleEndSensingRadius() const;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	float TentacleEndSensingRadius = 300.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	bool bDynamicTentacleEndSensingRadius = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	float DynamicTentacleEndRadiusChangeAmount = 185.f;

	// Broadcast at every change, with the new player or null.
	UPROPERTY(BlueprintAssignable, Category = "Hazard")
	FOnEnemySensed OnSensedEnemyChanged;

protected:
	// Content's grab; nothing natively.
	UFUNCTION(BlueprintCallable, Category = "Hazard")
	void TryCatchCharacter() {}

private:
	UFUNCTION(BlueprintPure, Category = "Hazard")
	FVector GetFocusLocation() const { return FocusLocation; }
	UFUNCTION(BlueprintPure, Category = "Hazard")
	float GetMaxTentacleEndSensingRadius() const;
	AImmobilizingHazardEnemy* TryGetHazardEnemy() const;
	APlayerCharacter* FindNearestInSphere(float Radius) const;
	APlayerCharacter* FindLastOnMouthLine() const;
	void SetSensedCharacter(APlayerCharacter* Character);

	UPROPERTY(Transient)
	AImmobilizingHazardEnemy* Enemy = nullptr;
	UPROPERTY(Transient)
	FVector FocusLocation = FVector::ZeroVector;
	UPROPERTY(Transient)
	APlayerCharacter* SensedCharacter = nullptr;
};
