#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"
#include "AIPerceptionStimuliSourceComponent.generated.h"

class UAISense;

/**
 * Makes its owner something AI perception can sense with the senses it names (pawns are sight
 * sources without it). With bAutoRegisterAsSource it registers at begin of play; it unregisters
 * from every sense at end of play.
 */
UCLASS(ClassGroup = AI, meta = (BlueprintSpawnableComponent))
class AIMODULE_API UAIPerceptionStimuliSourceComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAIPerceptionStimuliSourceComponent();
	explicit UAIPerceptionStimuliSourceComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	void RegisterForSense(TSubclassOf<UAISense> SenseClass);
	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	void UnregisterFromSense(TSubclassOf<UAISense> SenseClass);
	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	void RegisterWithPerceptionSystem();
	UFUNCTION(BlueprintCallable, Category = "AI|Perception")
	void UnregisterFromPerceptionSystem();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AI Perception")
	uint32 bAutoRegisterAsSource : 1;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AI Perception")
	TArray<TSubclassOf<UAISense>> RegisterAsSourceForSenses;

private:
	bool bSuccessfullyRegistered = false;
};
