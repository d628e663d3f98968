#pragma once

#include "CoreMinimal.h"
#include "AkComponent.h"
#include "AkAmbientSoundComponent.generated.h"

// A self-starting positional sound: it posts its event once a listener comes within the event's
// radius, if asked to only while it is active. So far it answers whether it can and must run
// that test; the posting itself and its place in the aggregate tick come with the audio
// subsystem.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, meta = (BlueprintSpawnableComponent))
class AKAUDIO_API UAkAmbientSoundComponent : public UAkComponent
{
	GENERATED_BODY()

public:
	// Posts the event when a listener comes within its radius.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAmbientSound")
	bool AutoPostUsingEventRadius = false;
	// ... only while the component is active.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AkAmbientSound")
	bool AutoPostUsingEventRadiusOnlyWhenActive = false;

	// Whether the sound is in its active phase (its owner's say, apart from the component's
	// engine activation).
	UFUNCTION(BlueprintCallable, Category = "AkAmbientSound")
	void SetIsActive(bool bActive) { bIsActive = bActive; }

protected:
	// Auto-posting is on and there is something to post: an event asset or an event name.
	bool CanEverAutoPostEvents() const;
	// The radius test needs its worker pass: it can auto-post, and it is active when it must be.
	bool NeedsParallelTick() const;

private:
	// Its own flag: the engine's activation of the component is another matter.
	bool bIsActive = false;
};
