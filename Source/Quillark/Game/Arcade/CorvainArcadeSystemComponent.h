#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "CorvainArcadeSystemComponent.generated.h"

class UCorvainArcadeManager;
class UCorvainArcadeSystemComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FArcadeSystemManagerSignature, UCorvainArcadeSystemComponent*, SystemComp, UCorvainArcadeManager*, Manager);

/*
 * The game state's record of which arcade manager is active in this world; it ticks that
 * manager at most 30 times a second while one is active. Content's game-state class carries it;
 * the managers register themselves (UCorvainArcadeManager::BeginManager).
 */
UCLASS(ClassGroup = (Arcade), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainArcadeSystemComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UCorvainArcadeSystemComponent();

	// The component of the context's game state; null without one or while it is destroyed.
	static UCorvainArcadeSystemComponent* Get(const UObject* WorldContextObject);

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintPure, Category = "Arcade")
	UCorvainArcadeManager* GetArcadeManager() const { return ActiveArcadeManager; }

	static constexpr float TickIntervalSeconds = 1.f / 30.f;

	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeSystemManagerSignature OnBeginArcadeManager;

	UPROPERTY(BlueprintAssignable, Category = "Arcade")
	FArcadeSystemManagerSignature OnEndArcadeManager;

	UPROPERTY(Transient)
	UCorvainArcadeManager* ActiveArcadeManager = nullptr;
};
