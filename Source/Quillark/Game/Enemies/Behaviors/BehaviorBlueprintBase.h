#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorBlueprintBase.generated.h"

// A behaviour written wholly in content: each step of the behaviour is a content event. It posts no
// entry or exit sound of its own.
UCLASS(Abstract, Blueprintable, ClassGroup = (Enemy))
class QUILLARK_API UBehaviorBlueprintBase : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual bool IsRunnable() const override { return CanRunBehavior(); }
	virtual void Enter() override { OnEnter(); }
	virtual void Exit() override { OnExit(); }
	virtual void Update(float DeltaTime) override { OnUpdate(DeltaTime); }
	virtual void UpdateAwareness(float DeltaTime) override { OnUpdateAwareness(DeltaTime); }
	virtual void OnEnemyHitActor(AActor* HitActor, const FHitResult& Hit) override { HandleEnemyHitActor(HitActor, Hit); }

protected:
	// False unless content implements it.
	UFUNCTION(BlueprintImplementableEvent, BlueprintPure, Category = "Behavior")
	bool CanRunBehavior() const;
	UFUNCTION(BlueprintImplementableEvent, Category = "Behavior")
	void OnEnter();
	UFUNCTION(BlueprintImplementableEvent, Category = "Behavior")
	void OnExit();
	UFUNCTION(BlueprintImplementableEvent, Category = "Behavior")
	void OnUpdate(float DeltaTime);
	UFUNCTION(BlueprintImplementableEvent, Category = "Behavior")
	void OnUpdateAwareness(float DeltaTime);
	UFUNCTION(BlueprintImplementableEvent, Category = "Behavior")
	void HandleEnemyHitActor(AActor* HitActor, const FHitResult& Result);
};
