/*
 * Records what cinematic code calls on its participants, so that tests can compare the calls and
 * their order with a list of strings. The feature, the prop and the component write to an array
 * the test hands them through Log; sharing one array among several objects shows the order across
 * them. The two listeners keep their own arrays and are filled through dynamic delegates.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicFeatureComponent.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicObjectInterface.h"
#include "GameFramework/Actor.h"
#include "CinematicTestTypes.generated.h"

class ALevelSequenceActor;

// A feature of a cinematic that notes its steps ("stop Feature5") and may forbid skipping.
UCLASS()
class UCinematicStepFeature : public UCinematicFeatureComponent
{
	GENERATED_BODY()

public:
	virtual void SetupCinematic_Implementation() override { Note(TEXT("setup")); }
	virtual void RunCinematic_Implementation() override { Note(TEXT("run")); }
	virtual void PrepareStopCinematic_Implementation() override { Note(TEXT("prepare")); }
	virtual void StopCinematic_Implementation() override { Note(TEXT("stop")); }
	// The gate comes before the object's name: skipping Feature5 with gate Intro notes "skip Intro
	// Feature5".
	virtual void SkipCinematic_Implementation(FName SkipGate) override { Note(FString::Printf(TEXT("skip %s"), *SkipGate.ToString())); }
	virtual void CompleteCinematic_Implementation() override { Note(TEXT("complete")); }
	virtual bool IsSkippable() const override { return bSkippable; }

	// With no Log set the note is dropped, so a feature can be used just for its skip permission.
	void Note(const FString& What) { if (Log != nullptr) { Log->Add(What + TEXT(" ") + GetName()); } }

	TArray<FString>* Log = nullptr;
	bool bSkippable = true;
};

// Notes the manager's broadcasts in order.
UCLASS()
class UCinematicManagerListener : public UObject
{
	GENERATED_BODY()

public:
	void Listen(UCinematicManagerComponent* Manager)
	{
		// Dynamic delegates bind by function name, so the handlers must stay UFUNCTIONs with the
		// delegate's parameter.
		Manager->OnCinematicRun.AddDynamic(this, &UCinematicManagerListener::Run);
		Manager->OnCinematicStop.AddDynamic(this, &UCinematicManagerListener::Stop);
		Manager->OnCinematicSkip.AddDynamic(this, &UCinematicManagerListener::Skip);
		Manager->OnCinematicComplete.AddDynamic(this, &UCinematicManagerListener::Complete);
	}
	UFUNCTION() void Run(UCinematicManagerComponent* ManagerComp) { Heard.Add(TEXT("run")); }
	UFUNCTION() void Stop(UCinematicManagerComponent* ManagerComp) { Heard.Add(TEXT("stop")); }
	UFUNCTION() void Skip(UCinematicManagerComponent* ManagerComp) { Heard.Add(TEXT("skip")); }
	UFUNCTION() void Complete(UCinematicManagerComponent* ManagerComp) { Heard.Add(TEXT("complete")); }

	TArray<FString> Heard;
};

// Hears the soft spawns' completions.
UCLASS()
class USoftSequenceListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION() void Spawned(ALevelSequenceActor* LevelSequenceActor) { Calls.Add(LevelSequenceActor); }
	// A null actor is added like any other, so the length counts completions, failed ones
	// included. The array is no UPROPERTY and keeps no actor alive.
	TArray<ALevelSequenceActor*> Calls;
};

// A participant of the world's cinematics that notes its pre-start ("prestart Prop") and may
// destroy another participant as it hears it.
UCLASS()
class ACinematicPreStartProp : public AActor, public ICinematicObjectInterface
{
	GENERATED_BODY()

public:
	virtual void PreStartCinematic_Implementation(ACinematicActor* Cinematic) override
	{
		// Log is used unchecked, so it must be set before a cinematic can reach this prop. The
		// note is written before the victim is destroyed.
		Log->Add(TEXT("prestart ") + GetName());
		if (Victim != nullptr)
		{
			Victim->Destroy();
		}
	}

	TArray<FString>* Log = nullptr;
	UPROPERTY(Transient)
	AActor* Victim = nullptr;
};

// A participating component; it may claim another world as its own.
UCLASS()
class UCinematicPreStartPart : public UActorComponent, public ICinematicObjectInterface
{
	GENERATED_BODY()

public:
	virtual void PreStartCinematic_Implementation(ACinematicActor* Cinematic) override { Log->Add(TEXT("prestart ") + GetName()); }
	// Elsewhere replaces the reported world only; the component stays with its owner.
	virtual UWorld* GetWorld() const override { return Elsewhere != nullptr ? Elsewhere : UActorComponent::GetWorld(); }

	TArray<FString>* Log = nullptr;
	UWorld* Elsewhere = nullptr;
};
