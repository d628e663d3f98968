#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineTypes.h"
#include "ResumeRunDriver.generated.h"

class UWorld;

/**
 * The continue of a stored run, in the order its steps need: the intact test, the resume's start
 * under the Resume transition screen (held not ready until the completion),
 * the biome re-entered from the stored transition (a level that places its generator takes the
 * stored layout itself), the player's and the world's data once the player exists, the teleport
 * to the saved safe location, the wait for the biome and the completion. A point that may not be
 * resumed is refused with one line and the run starts fresh. Game thread; one per resume.
 */
UCLASS()
class QUILLARK_API UResumeRunDriver : public UObject
{
	GENERATED_BODY()

public:
	// Starts the continue in World; null when there is no point to resume (the run goes on fresh).
	static UResumeRunDriver* Start(UWorld& World);

	UFUNCTION()
	void OnTeleported();

	bool IsFinished() const { return Step == EStep::Finished; }

private:
	enum class EStep : uint8
	{
		WaitingForPlayer,
		Teleporting,
		WaitingForBiome,
		Finished,
	};

	void Update();
	void Finish();

	TWeakObjectPtr<UWorld> World;
	FTimerHandle UpdateTimer;
	EStep Step = EStep::WaitingForPlayer;
	float BiomeWaitStart = 0.f;
};
