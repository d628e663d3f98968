#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "MathEaseFunction.h"
#include "UObject/SoftObjectPtr.h"
#include "CinematicReferee.generated.h"

class ACinematicActor;
class ACinematicPlayerAIController;
class ALevelSequenceActor;
class ULevelSequence;
class UCinematicManagerComponent;

DECLARE_LOG_CATEGORY_EXTERN(Cinematic, Log, All);

/**
 * Placed in a test map, it plays one cinematic for the first local player as a level's script
 * would and reports it in the log, one "Cinematic:" line each: every event the cinematic raises
 * (with its time into the sequence), and once the cinematic finished, the states its player's
 * manager went through and how many frames that took. It stands in for the cinematic's content:
 * on the run it sets the player down at Marker, plays Sequence with the player bound under
 * "Player" and walks the player to PathStart and on to PathEnd through a cinematic AI controller
 * (a line once it arrived, or how far short it stopped), and ends the cinematic when the sequence
 * has played and the walk is over (at once when the sequence cannot play and there is no path).
 * Meanwhile it glides Prop to PropMark and back through the cinematic's latent glide, called by
 * name as the cinematic's graph calls it, and says how long each way took.
 */
UCLASS()
class QUILLARK_API ACinematicReferee : public AInfo
{
	GENERATED_BODY()

public:
	ACinematicReferee();

	virtual void Tick(float DeltaSeconds) override;

	// The placed cinematic actor's name.
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	FName CinematicName;
	// Where the player stands while it runs; none leaves it where it is.
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	FName MarkerName;
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	TSoftObjectPtr<ULevelSequence> Sequence;
	// The path walked while it runs; none walks nothing.
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	FName PathStartName;
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	FName PathEndName;
	// The prop glided to its mark and back while it runs; none glides nothing.
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	FName PropName;
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	FName PropMarkName;
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	EMathEaseFunction PropEase = EMathEaseFunction::EaseInOut;
	// Seconds each way.
	UPROPERTY(EditAnywhere, Category = "Cinematic")
	float PropGlideSeconds = 1.f;

private:
	UFUNCTION()
	void HandleCinematicEvent(ACinematicActor* InCinematic, FName EventName);
	UFUNCTION()
	void HandleCinematicRun(UCinematicManagerComponent* ManagerComp);
	// Where a glide resumes: link 0 arrived at the mark, 1 back where it began.
	UFUNCTION()
	void HandlePropGlided(int32 Linkage);

	bool Begin();
	void NoteState();
	void StartWalk(APlayerController* Player);
	// Sends the walker on to the next point once it stopped; true while the walk goes on.
	bool UpdateWalk();
	bool WalkTo(FName PointName);
	AActor* FindPlacedActor(FName Name) const;
	// Asks the cinematic to glide the prop to Location and Rotation; false when it cannot.
	bool GlideProp(const FVector& Location, const FRotator& Rotation, int32 Linkage);

	UPROPERTY(Transient)
	ACinematicActor* Running = nullptr;
	UPROPERTY(Transient)
	UCinematicManagerComponent* Manager = nullptr;
	UPROPERTY(Transient)
	ALevelSequenceActor* SequenceActor = nullptr;
	UPROPERTY(Transient)
	ACinematicPlayerAIController* Walker = nullptr;
	// The point the walker heads for; none once the walk is over.
	FName WalkTarget;
	TArray<FString> States;
	FVector PropStartLocation = FVector::ZeroVector;
	FRotator PropStartRotation = FRotator::ZeroRotator;
	double GlideStartTime = 0.0;
	bool bGliding = false;
	bool bGlideBackPending = false;
	int32 Frames = 0;
	bool bStarted = false;
	bool bReported = false;
};
