#pragma once

#include "CoreMinimal.h"
#include "Perception/AIPerceptionTypes.h"
#include "UObject/Object.h"
#include "AISense.generated.h"

class UAIPerceptionSystem;
struct FPerceptionListener;

/**
 * One sense of a world's perception system: it keeps the actors that can be sensed (sources) and,
 * for every listener that uses it, decides each frame what that listener senses, telling it
 * through UAIPerceptionSystem::RegisterStimulus. The system owns one instance per sense class.
 */
UCLASS(Abstract)
class AIMODULE_API UAISense : public UObject
{
	GENERATED_BODY()

public:
	UAISense();
	explicit UAISense(const FObjectInitializer& ObjectInitializer);

	FAISenseID GetSenseID() const { return FAISenseID::FromSenseClass(GetClass()); }
	UAIPerceptionSystem* GetPerceptionSystem() const;
	// Every pawn of the world is a source of this sense, with no source component needed.
	bool WantsAllPawnsAsSources() const { return bAutoRegisterAllPawnsAsSources; }

	// Once a frame, after the listeners' locations were refreshed.
	virtual void Update() {}
	// A listener began using the sense, or changed how it does (or stopped: see the config).
	virtual void OnListenerUpdated(const FPerceptionListener& Listener) {}
	virtual void OnListenerRemoved(FPerceptionListenerID ListenerID) {}
	// The listener forgot everything: what it sensed is to be told again from scratch.
	virtual void OnListenerForgetsAll(FPerceptionListenerID ListenerID) {}
	virtual void RegisterSource(AActor& SourceActor) {}
	virtual void UnregisterSource(AActor& SourceActor) {}

protected:
	UPROPERTY(EditDefaultsOnly, Category = "AI Perception")
	uint32 bAutoRegisterAllPawnsAsSources : 1;
};
