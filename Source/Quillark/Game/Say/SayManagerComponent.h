#pragma once

#include "CoreMinimal.h"
#include "AkGameplayTypes.h"
#include "Game/Say/SayTypes.h"
#include "ZRNActorComponent.h"
#include "SayManagerComponent.generated.h"

class ACinematicActor;
class APlayerController;
class UAkAudioEvent;
class UAkComponent;
class UAkVisualizerComponent;
class UCinematicManagerComponent;
class USayManagerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSayManagerEntrySignature, USayManagerComponent*, SayManagerComp, const FSayEntry&, Entry);

/**
 * Plays the game's spoken lines and their subtitles on four channels (on the game state).
 *
 * A channel shows one line at a time: the line is announced (OnAddEntry) once its start delay has
 * passed, waits for the subtitle widget's BeginEntry, plays until its audio is done and its least
 * display time ("Say.EntryMinDuration", or the line's Duration if longer) has passed
 * (OnEntryComplete), waits for the widget's EndEntry, waits its stop delay, and leaves
 * (OnEndEntry). A sequence reserves its channel until its audio and lines are done. A line left
 * waiting for the widget longer than its display time plus 5 s ends by itself, so a missing
 * widget never blocks a channel. Channels stand still while the game is paused or the pause menu
 * is open, except for the "DataBankAudioLog" context. Ticks while paused; game thread only.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USayManagerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	USayManagerComponent();

	// The manager of the context's world (on its game state); null when there is none.
	static USayManagerComponent* Get(const UObject* WorldContextObject);

	// Queues a copy of the line; its id, or -1 during a daily challenge.
	int32 AddEntry(const FSayEntry& Entry);
	// Holds the sequence until its channel gets to it; its id, or -1 when it is not in the
	// dialogue file, not for this kind of game, or during a daily challenge.
	int32 StartSequence(const FSaySequence& Sequence);

	// The subtitle widget shows the announced line (and starts its audio) ...
	UFUNCTION(BlueprintCallable, Category = "Say")
	void BeginEntry(int32 EntryId);
	// ... and is done with the completed line.
	UFUNCTION(BlueprintCallable, Category = "Say")
	void EndEntry(int32 EntryId);

	void StopEntry(int32 EntryId);
	void StopSequence(int32 SequenceId);
	void StopAll();
	// Every held sequence started while the cinematic ran; with none, every held sequence.
	void StopCinematicSequences(ACinematicActor* Cinematic);

	// The debug command "<command>:<argument>?<options>" (Say, SayBegin, SayEnd, Text).
	void ExecuteCommandString(const FString& Command);

	bool IsEntryActive(int32 EntryId) const;
	bool IsEntryComplete(int32 EntryId) const;
	bool IsEntryVisible(int32 EntryId) const;
	bool IsSequencePending(int32 SequenceId) const;
	bool IsLastSequence(FName SequenceName) const;

	UPROPERTY(BlueprintAssignable, Category = "Say")
	FSayManagerEntrySignature OnAddEntry;
	UPROPERTY(BlueprintAssignable, Category = "Say")
	FSayManagerEntrySignature OnBeginEntry;
	UPROPERTY(BlueprintAssignable, Category = "Say")
	FSayManagerEntrySignature OnEntryComplete;
	UPROPERTY(BlueprintAssignable, Category = "Say")
	FSayManagerEntrySignature OnEntryChanged;
	UPROPERTY(BlueprintAssignable, Category = "Say")
	FSayManagerEntrySignature OnEndEntry;

	// The save game's subtitle mode when the last sequence started.
	UPROPERTY(BlueprintReadOnly, Category = "Say")
	FString CurrentSubtitleMode;

	UPROPERTY(Transient)
	TArray<FSayEntry> Entries;

	UPROPERTY(Transient)
	TArray<FSaySequence> Sequences;

	// One per channel.
	UPROPERTY(Transient)
	TArray<UAkComponent*> AkComponents;

	UPROPERTY(Transient)
	UAkVisualizerComponent* VisualizerComponent = nullptr;

	UPROPERTY(Transient)
	APlayerController* LocalPlayerController = nullptr;

	UPROPERTY(Transient)
	UCinematicManagerComponent* CinematicManagerComp = nullptr;

	UPROPERTY(Transient)
	ACinematicActor* ActiveCinematic = nullptr;

	static constexpr int32 NumChannels = 4;
	// Extra seconds a line waits for the subtitle widget beyond its display time.
	static constexpr float WidgetWaitLimit = 5.f;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The channel state of a channel (1 to 4), for tests and debug views.
	int32 GetChannelState(int32 Channel) const;
	int32 GetChannelEntryId(int32 Channel) const;
	int32 GetChannelSequenceId(int32 Channel) const;

private:
	enum EChannelFlags : uint8
	{
		AudioDone = 1,
		MinTimeReached = 2,
		EndRequested = 4,
	};

	enum EChannelState : int32
	{
		Idle = 0,
		Announced = 2,
		Playing = 3,
		Complete = 4,
		Ending = 5,
	};

	struct FSayChannel
	{
		int32 EntryId = -1;
		float Timer = 0.f;
		int32 State = Idle;
		uint8 Flags = 0;
		TWeakObjectPtr<AActor> FacialActor;
		ESayFacialAnimationMode FacialMode = ESayFacialAnimationMode::None;
		bool bFacialAnimating = false;
		bool bSubtitleVisible = false;
		int32 SequenceId = -1;
		// Seconds the line has waited for the subtitle widget.
		float WidgetWait = 0.f;
	};

	UFUNCTION()
	void AkAudioCallback(EAkCallbackType CallbackType, UAkCallbackInfo* CallbackInfo);
	UFUNCTION()
	void HandleCinematicStart(UCinematicManagerComponent* InCinematicManagerComp);
	UFUNCTION()
	void HandleCinematicStop(UCinematicManagerComponent* InCinematicManagerComp);
	UFUNCTION()
	void HandleRestartGame();

	void FindLocalPlayerController();
	void UpdateChannel(int32 Index, float DeltaTime);
	void UpdateIdleChannel(int32 Index, float DeltaTime);
	void UpdatePlayingChannel(int32 Index, float DeltaTime);
	void UpdateEndingChannel(int32 Index, float DeltaTime);
	void UpdateWidgetWait(int32 Index, float DeltaTime, bool bAdvance);
	void AnnounceLine(int32 Index, const FSayEntry& Line);
	void StartSequenceOnChannel(int32 Index, FSaySequence& Sequence);
	void FinishLine(int32 Index, float StopDelay);
	void KeepOrEndReservation(int32 Index);
	void StopChannel(int32 Index);
	void ResetChannel(FSayChannel& Channel);
	void AudioFinishedOnChannel(int32 Index);

	bool PostAudio(UAkAudioEvent* Event, AActor* Speaker, int32 Index, bool bEndCallbacks, bool bMarkerCallbacks, UAkComponent*& OutComponent, uint32& OutPlayingId);
	void AttachAudio(UAkComponent* Component, AActor* Speaker) const;
	void UpdateSubtitleVisibility(int32 Index, const FSayEntry& Line, bool bAdvance);
	void UpdateFacialAnimation(int32 Index, const FSayEntry& Line);
	void BeginFacialAnimation(int32 Index, const FSayEntry& Line);
	void EndFacialAnimation(int32 Index);

	bool CanTimeAdvance(FName Context) const;
	FName ChannelContext(int32 Index, const FSayEntry* Line) const;
	int32 FixUpChannel(int32 Channel, const AActor* Speaker) const;
	int32 FirstIdleChannel() const;
	void LogLine(int32 Index, const FSayEntry& Line, const TCHAR* What) const;

	FSayEntry* FindEntry(int32 EntryId);
	const FSayEntry* FindEntry(int32 EntryId) const;
	FSayEntry* FindEntryByPlayingId(uint32 PlayingId);
	FSayEntry* FindQueuedLine(int32 Channel, int32 SequenceId);
	FSaySequence* FindSequence(int32 SequenceId);
	FSaySequence* FindHeldSequenceForChannel(int32 Channel);
	bool HasLinesOfSequence(int32 SequenceId) const;
	void RemoveSequence(int32 SequenceId);
	void RemoveEntry(int32 EntryId);
	void Broadcast(FSayManagerEntrySignature& Event, const FSayEntry& Entry);

	FSayChannel Channels[NumChannels];
	int32 NextEntryId = 0;
	int32 NextSequenceId = 0;
	FSaySequence LastSequence;
	// The level meter is looked for once.
	bool bVisualizerSearched = false;
};
