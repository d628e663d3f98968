#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandler.h"
#include "AkAmbientSoundComponentTickHandler.generated.h"

class AEnemyManager;

// Ticks every ambient sound of a tick group: the worker pass decides who is in range of the
// listener, the game-thread pass starts and stops the events, runs the sound component's own
// update where it wants one and suspends idle components.
UCLASS()
class QUILLARK_API UAkAmbientSoundComponentTickHandler : public UZRNAggregateTickHandler
{
	GENERATED_BODY()

public:
	// A cache of the world's enemy manager (the audio threat level).
	UPROPERTY(Transient)
	AEnemyManager* pEnemyManager = nullptr;

	virtual void PrepareParallelTick(float DeltaTime) override;
	virtual void ParallelTick(const TZRNAggregateTickObjectView<UObject>& Objects) override;
	virtual void GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects) override;
	virtual UClass* GetObjectClass() const override;

private:
	// The listener as the game thread saw it before the workers started; no pass without one.
	FVector ListenerPosition = FVector::ZeroVector;
	bool bHasListener = false;
};
