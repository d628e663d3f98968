/*
 * Queues spoken lines and sequences and plays them on a fixed set of channels. AddEntry and
 * StartSequence put requests in two arrays and hand back ids; the tick then updates the channels
 * one after another, and BeginEntry starts the audio of a line its channel has announced. Lines,
 * sequences and channels refer to each other by id, because pointers into the arrays do not
 * survive additions and removals. Channel numbers run from 1 to NumChannels, while the channel
 * arrays are indexed from 0. Cinematic and restart events stop what they make obsolete.
 */
#include "Game/Say/SayManagerComponent.h"

#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "BrenholtUtil.h"
#include "CorvainGameInstance.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Say/SayDatabase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "ZRNGameBlueprintLibrary.h"

namespace
{
// Wraps from MAX_int32 to 0, so an id is never negative and -1 stays free to mean "none".
int32 NextId(int32& Counter)
{
	const int32 Id = Counter;
	Counter = Counter == MAX_int32 ? 0 : Counter + 1;
	return Id;
}

bool SequencePlaysInThisGame(const UObject* WorldContextObject, ESaySequenceMultiplayerMode Mode)
{
	const bool bMultiplayer = UCorvainMultiplayerStatics::IsMultiplayer(WorldContextObject);
	const bool bClient = UCorvainMultiplayerStatics::IsMultiplayerClient(WorldContextObject);
	switch (Mode)
	{
	case ESaySequenceMultiplayerMode::All: return true;
	case ESaySequenceMultiplayerMode::Multiplayer: return bMultiplayer;
	case ESaySequenceMultiplayerMode::Singleplayer: return !bMultiplayer;
	case ESaySequenceMultiplayerMode::SingleplayerOrHost: return !bClient;
	case ESaySequenceMultiplayerMode::MultiplayerHost: return bMultiplayer && !bClient;
	case ESaySequenceMultiplayerMode::MultiplayerClient: return bClient;
	}
	// The mode is cast from a stored byte; a value outside the enumerators ends here and the
	// sequence does not play.
	return false;
}

// A text option of the debug command as a number; false when it does not read as one.
bool ParseFloatOption(const FString& Options, const TCHAR* Key, float& Out)
{
	const FString Value = UGameplayStatics::ParseOption(Options, Key);
	if (Value.IsEmpty() || !Value.IsNumeric())
	{
		// Out is left alone on failure, so a missing or malformed option keeps the value the entry
		// already had.
		return false;
	}
	const float Number = FCString::Atof(*Value);
	// A long enough run of digits passes IsNumeric but overflows to infinity.
	if (!FMath::IsFinite(Number))
	{
		return false;
	}
	Out = Number;
	return true;
}
}

USayManagerComponent::USayManagerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	// Lets the channels go on being updated while the game is paused.
	PrimaryComponentTick.bTickEvenWhenPaused = true;
}

// The component is looked up on the game state, which a client lacks until it has replicated, so
// null is a normal result early on.
USayManagerComponent* USayManagerComponent::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
	return GameState != nullptr ? GameState->FindComponentByClass<USayManagerComponent>() : nullptr;
}

void USayManagerComponent::BeginPlay()
{
	Super::BeginPlay();
	for (FSayChannel& Channel : Channels)
	{
		ResetChannel(Channel);
		Channel.State = Idle;
	}
	AkComponents.Reset();
	for (int32 Index = 0; Index < NumChannels; ++Index)
	{
		// One component per channel, in channel order. Auto-destroy is off so that it outlives a
		// single sound, which leaves EndPlay to destroy it.
		AkComponents.Add(UAkGameplayStatics::SpawnAkComponentAtLocation(GetOwner(), nullptr, FVector::ZeroVector, FRotator::ZeroRotator, false, FString(), false));
	}
	if (UCorvainGameInstance* GameInstance = Cast<UCorvainGameInstance>(GetWorld() != nullptr ? GetWorld()->GetGameInstance() : nullptr))
	{
		GameInstance->OnRestartGame.AddUniqueDynamic(this, &USayManagerComponent::HandleRestartGame);
	}
}

void USayManagerComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	for (UAkComponent* Component : AkComponents)
	{
		if (IsValid(Component))
		{
			Component->DestroyComponent();
		}
	}
	AkComponents.Empty();
	Super::EndPlay(EndPlayReason);
}

void USayManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The controller may not exist yet at BeginPlay, so the search repeats each tick until one is
	// found.
	if (LocalPlayerController == nullptr)
	{
		FindLocalPlayerController();
	}
	for (int32 Index = 0; Index < NumChannels; ++Index)
	{
		UpdateChannel(Index, DeltaTime);
	}
}

void USayManagerComponent::FindLocalPlayerController()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		// On a host the iterator also yields the remote players' controllers. The first local one
		// is taken.
		if (IsValid(Controller) && Controller->IsLocalController())
		{
			LocalPlayerController = Controller;
			break;
		}
	}
	if (LocalPlayerController == nullptr)
	{
		return;
	}
	// The search ends once a controller is held, so the cinematic manager must already be on it at
	// this point.
	CinematicManagerComp = LocalPlayerController->FindComponentByClass<UCinematicManagerComponent>();
	if (CinematicManagerComp != nullptr)
	{
		// Adding uniquely keeps a repeated bind from calling the handler twice.
		CinematicManagerComp->OnCinematicStart.AddUniqueDynamic(this, &USayManagerComponent::HandleCinematicStart);
		CinematicManagerComp->OnCinematicStop.AddUniqueDynamic(this, &USayManagerComponent::HandleCinematicStop);
	}
}

// Stores a copy under a fresh id, whatever id the request carried. The line waits in the array; no
// audio starts here.
int32 USayManagerComponent::AddEntry(const FSayEntry& Entry)
{
	if (UCorvainGameplayStatics::IsChallengeMode(this))
	{
		return -1;
	}
	FSayEntry& Queued = Entries.Add_GetRef(Entry);
	Queued.Id = NextId(NextEntryId);
	// The tag is a fallback: an actor given in the request wins over ActorName.
	if (!Queued.Actor.IsValid() && !Queued.ActorName.IsNone())
	{
		Queued.Actor = UZRNGameBlueprintLibrary::GetFirstActorWithTag(this, Queued.ActorName);
	}
	// The default channel is the speaker's the request named, not one found by tag.
	Queued.Channel = FixUpChannel(Queued.Channel, Entry.Actor.Get());
	return Queued.Id;
}

// Holds the sequence with its record and returns its id, or -1 when the name is empty or unknown,
// in challenge mode, or when the record's multiplayer mode rules this game out.
int32 USayManagerComponent::StartSequence(const FSaySequence& Sequence)
{
	if (Sequence.SequenceName.IsNone() || UCorvainGameplayStatics::IsChallengeMode(this))
	{
		return -1;
	}
	const TSharedPtr<const FSayJsonSequence> Record = FSayDatabase::FindSequence(Sequence.SequenceName);
	if (!Record.IsValid() || !SequencePlaysInThisGame(this, ESaySequenceMultiplayerMode(Record->MultiplayerMode)))
	{
		return -1;
	}
	FSaySequence Started = Sequence;
	Started.Id = NextId(NextSequenceId);
	Started.Record = Record;
	if (!Started.Actor.IsValid())
	{
		Started.Actor = UZRNGameBlueprintLibrary::GetFirstActorWithTag(this, Record->ActorName);
	}
	// A requested channel of 1 or more wins, otherwise the record's counts: request 0 with record
	// 2 gives 2. Unlike in AddEntry, an actor found by tag is passed along here.
	Started.Channel = FixUpChannel(Sequence.Channel >= 1 ? Sequence.Channel : Record->Channel, Started.Actor.Get());
	// Remembers the cinematic it began under, so that skipping that cinematic can stop it.
	Started.Cinematic = ActiveCinematic;

	// A more important sequence takes the channel from less important ones; equals queue up.
	TArray<int32> Outranked;
	// Ids are collected first because StopSequence removes from the array being walked. With a new
	// priority of 5, held sequences of 0, 5 and 7 on the channel lose only the first.
	for (const FSaySequence& Held : Sequences)
	{
		if (Held.Channel == Started.Channel && Held.Record.IsValid() && Held.Record->Priority < Record->Priority)
		{
			Outranked.Add(Held.Id);
		}
	}
	for (const int32 Id : Outranked)
	{
		StopSequence(Id);
	}
	Sequences.Add(Started);
	// A separate copy, so IsLastSequence can still answer after the sequence has left the array.
	LastSequence = Started;
	return Started.Id;
}

void USayManagerComponent::BeginEntry(int32 EntryId)
{
	FSayEntry* Line = FindEntry(EntryId);
	if (Line == nullptr || Line->Channel < 1 || Line->Channel > NumChannels)
	{
		return;
	}
	const int32 Index = Line->Channel - 1;
	FSayChannel& Channel = Channels[Index];
	// Only the line its channel has announced may begin. A second call finds the state at Playing
	// and returns, so the audio is not posted twice.
	if (Channel.EntryId != EntryId || Channel.State != Announced)
	{
		return;
	}
	Channel.State = Playing;
	Channel.FacialMode = ESayFacialAnimationMode::None;
	// A line outside any sequence posts its own audio, and so does a sequence line with no live
	// audio component.
	if (Line->SequenceId < 0 || !Line->AudioComponent.IsValid())
	{
		UAkComponent* Component = nullptr;
		uint32 PlayingId = 0;
		const bool bPosted = PostAudio(Line->PlayAudioEvent.Get(), Line->Actor.Get(), Index, !Line->bIgnoreAudioEventComplete, false, Component, PlayingId);
		Line->AudioComponent = Component;
		Line->PlayingId = PlayingId;
		// With nothing posted, or its completion ignored, there is no end of sound to wait for, so
		// the audio counts as done at once.
		if (!bPosted || Line->bIgnoreAudioEventComplete)
		{
			Channel.Flags |= AudioDone;
		}
	}
	else
	{
		// The sequence's audio plays on by itself.
		Channel.Flags |= AudioDone;
	}
	BeginFacialAnimation(Index, *Line);
	// Comes last so that listeners see the channel playing and its audio set up.
	Broadcast(OnBeginEntry, *Line);
}

// Raises a flag on the line's channel and leaves its state, audio and queue alone, whereas
// StopEntry goes through StopChannel.
void USayManagerComponent::EndEntry(int32 EntryId)
{
	const FSayEntry* Line = FindEntry(EntryId);
	if (Line != nullptr && Line->Channel >= 1 && Line->Channel <= NumChannels)
	{
		Channels[Line->Channel - 1].Flags |= EndRequested;
	}
}

// Acts on lines that a channel holds; one still waiting in the queue stays there.
void USayManagerComponent::StopEntry(int32 EntryId)
{
	for (int32 Index = 0; Index < NumChannels; ++Index)
	{
		if (Channels[Index].EntryId == EntryId)
		{
			StopChannel(Index);
		}
	}
}

void USayManagerComponent::StopSequence(int32 SequenceId)
{
	// Lines outside any sequence carry a negative sequence id, so letting one through would make
	// RemoveSequence delete them all.
	if (SequenceId < 0)
	{
		return;
	}
	for (int32 Index = 0; Index < NumChannels; ++Index)
	{
		const FSayEntry* Line = FindEntry(Channels[Index].EntryId);
		if (Channels[Index].SequenceId == SequenceId || (Line != nullptr && Line->SequenceId == SequenceId))
		{
			StopChannel(Index);
		}
	}
	// Follows the channel loop, which needs the entries in place to tell whose line a channel
	// holds.
	RemoveSequence(SequenceId);
}

void USayManagerComponent::StopAll()
{
	for (int32 Index = 0; Index < NumChannels; ++Index)
	{
		StopChannel(Index);
	}
	// Cleared after the channels have stopped, so their lines can still be found by id during
	// StopChannel.
	Sequences.Empty();
	Entries.Empty();
}

// Null stops every held sequence; otherwise only those begun under the given cinematic stop.
void USayManagerComponent::StopCinematicSequences(ACinematicActor* Cinematic)
{
	TArray<int32> Stopped;
	for (const FSaySequence& Held : Sequences)
	{
		if (Cinematic == nullptr || Held.Cinematic.Get() == Cinematic)
		{
			Stopped.Add(Held.Id);
		}
	}
	for (const int32 Id : Stopped)
	{
		StopSequence(Id);
	}
}

void USayManagerComponent::HandleCinematicStart(UCinematicManagerComponent* InCinematicManagerComp)
{
	ActiveCinematic = InCinematicManagerComp != nullptr ? Cast<ACinematicActor>(InCinematicManagerComp->CinematicActor) : nullptr;
}

void USayManagerComponent::HandleCinematicStop(UCinematicManagerComponent* InCinematicManagerComp)
{
	if (InCinematicManagerComp == nullptr)
	{
		return;
	}
	if (InCinematicManagerComp->WasCinematicSkipped())
	{
		// Must precede the clearing of ActiveCinematic below: the pointer is the filter, and null
		// would widen the stop to all sequences.
		StopCinematicSequences(ActiveCinematic);
	}
	// If another cinematic has become active meanwhile, its pointer is kept.
	if (ActiveCinematic != nullptr && ActiveCinematic == InCinematicManagerComp->CinematicActor)
	{
		ActiveCinematic = nullptr;
	}
}

void USayManagerComponent::HandleRestartGame()
{
	StopAll();
}

// Takes "Verb:Argument?Key=Value". "Say:Arena_Intro.Entry000?Channel=2?Duration=3" splits into the
// verb "Say", the line name and the options "?Channel=2?Duration=3". The first colon ends the
// verb, so later ones belong to the argument.
void USayManagerComponent::ExecuteCommandString(const FString& Command)
{
	int32 Colon = INDEX_NONE;
	if (UCorvainGameplayStatics::IsChallengeMode(this) || !Command.FindChar(TEXT(':'), Colon))
	{
		return;
	}
	const FString Verb = Command.Left(Colon);
	FString Argument = Command.Mid(Colon + 1);
	FString Options;
	int32 Question = INDEX_NONE;
	if (Argument.FindChar(TEXT('?'), Question))
	{
		// Keeps the leading question mark, which ParseOption needs to recognise an option. A Text
		// argument therefore ends at its first question mark.
		Options = Argument.Mid(Question);
		Argument = Argument.Left(Question);
	}

	FSayEntry Entry;
	const bool bFromTable = Verb.Equals(TEXT("Say"), ESearchCase::IgnoreCase) || Verb.Equals(TEXT("SayBegin"), ESearchCase::IgnoreCase)
		|| Verb.Equals(TEXT("SayEnd"), ESearchCase::IgnoreCase);
	if (bFromTable)
	{
		const FSayEntry* Row = FSayDatabase::FindLine(FName(*Argument));
		if (Row == nullptr)
		{
			return;
		}
		// A copy, so the options below change this request and not the table's row.
		Entry = *Row;
		// An ordinary line of this text that has not started its audio is ended, not queued again.
		for (const FSayEntry& Queued : Entries)
		{
			if (Queued.OwnerKey == 0 && Queued.PlayingId == 0 && Queued.Text.EqualTo(Row->Text))
			{
				EndEntry(Queued.Id);
				return;
			}
		}
		// SayEnd only ever ends a line; with no match it must not queue one.
		if (Verb.Equals(TEXT("SayEnd"), ESearchCase::IgnoreCase))
		{
			return;
		}
	}
	else if (Verb.Equals(TEXT("Text"), ESearchCase::IgnoreCase))
	{
		Entry.Text = FBrenholtUtil::LocalizeText(Argument);
		// There is no row to supply a channel; a Channel option below still overrides this.
		Entry.Channel = FirstIdleChannel();
	}
	else
	{
		return;
	}

	// Zero in both fields is what the matching loop above looks for, so repeating the command can
	// find this line.
	Entry.OwnerKey = 0;
	Entry.PlayingId = 0;
	const FString ActorName = UGameplayStatics::ParseOption(Options, TEXT("ActorName"));
	if (!ActorName.IsEmpty())
	{
		Entry.ActorName = FName(*ActorName);
	}
	const FString Channel = UGameplayStatics::ParseOption(Options, TEXT("Channel"));
	if (!Channel.IsEmpty() && Channel.IsNumeric())
	{
		// IsNumeric accepts decimals, and Atoi cuts them: "2.7" selects channel 2.
		Entry.Channel = FCString::Atoi(*Channel);
	}
	ParseFloatOption(Options, TEXT("Duration"), Entry.Duration);
	ParseFloatOption(Options, TEXT("StartDelay"), Entry.StartDelay);
	ParseFloatOption(Options, TEXT("StopDelay"), Entry.StopDelay);
	ParseFloatOption(Options, TEXT("Radius"), Entry.Radius);
	const FString HearingImpaired = UGameplayStatics::ParseOption(Options, TEXT("bHearingImpaired"));
	if (!HearingImpaired.IsEmpty())
	{
		Entry.bHearingImpaired = HearingImpaired.ToBool();
	}
	AddEntry(Entry);
}

// True for a line still waiting as well as for one being spoken.
bool USayManagerComponent::IsEntryActive(int32 EntryId) const
{
	return FindEntry(EntryId) != nullptr;
}

// Answers only while a channel holds the line. Once the channel has let go the result is false
// again, so false alone does not mean the line is still running.
bool USayManagerComponent::IsEntryComplete(int32 EntryId) const
{
	for (const FSayChannel& Channel : Channels)
	{
		if (Channel.EntryId == EntryId && EntryId >= 0)
		{
			// Relies on the order of the states: Complete and those after it count.
			return Channel.State >= Complete;
		}
	}
	return false;
}

bool USayManagerComponent::IsEntryVisible(int32 EntryId) const
{
	for (const FSayChannel& Channel : Channels)
	{
		if (Channel.EntryId == EntryId && EntryId >= 0)
		{
			return Channel.bSubtitleVisible;
		}
	}
	return false;
}

bool USayManagerComponent::IsSequencePending(int32 SequenceId) const
{
	return SequenceId >= 0 && Sequences.ContainsByPredicate([SequenceId](const FSaySequence& Sequence) { return Sequence.Id == SequenceId; });
}

// Compares names, not ids, and stays true after the sequence ends, until another is accepted. A
// refused start changes nothing.
bool USayManagerComponent::IsLastSequence(FName SequenceName) const
{
	return !SequenceName.IsNone() && LastSequence.SequenceName == SequenceName;
}

// Channel 1 reads Channels[0]; a number out of range gives INDEX_NONE.
int32 USayManagerComponent::GetChannelState(int32 Channel) const
{
	return Channel >= 1 && Channel <= NumChannels ? Channels[Channel - 1].State : INDEX_NONE;
}

int32 USayManagerComponent::GetChannelEntryId(int32 Channel) const
{
	return Channel >= 1 && Channel <= NumChannels ? Channels[Channel - 1].EntryId : INDEX_NONE;
}

int32 USayManagerComponent::GetChannelSequenceId(int32 Channel) const
{
	return Channel >= 1 && Channel <= NumChannels ? Channels[Channel - 1].SequenceId : INDEX_NONE;
}

// The pointer leads into the array, so adding or removing an entry can invalidate it. Keep the id
// and search again.
FSayEntry* USayManagerComponent::FindEntry(int32 EntryId)
{
	return EntryId < 0 ? nullptr : Entries.FindByPredicate([EntryId](const FSayEntry& Entry) { return Entry.Id == EntryId; });
}

const FSayEntry* USayManagerComponent::FindEntry(int32 EntryId) const
{
	return EntryId < 0 ? nullptr : Entries.FindByPredicate([EntryId](const FSayEntry& Entry) { return Entry.Id == EntryId; });
}

FSayEntry* USayManagerComponent::FindEntryByPlayingId(uint32 PlayingId)
{
	// Zero is the playing id of lines without audio, so searching for it would return an unrelated
	// one.
	return PlayingId == 0 ? nullptr : Entries.FindByPredicate([PlayingId](const FSayEntry& Entry) { return Entry.PlayingId == PlayingId; });
}

// Returns the earliest queued match, as lines are appended in order. INDEX_NONE accepts lines of
// any sequence or of none.
FSayEntry* USayManagerComponent::FindQueuedLine(int32 Channel, int32 SequenceId)
{
	return Entries.FindByPredicate([Channel, SequenceId](const FSayEntry& Entry) {
		return Entry.Channel == Channel && (SequenceId == INDEX_NONE || Entry.SequenceId == SequenceId);
	});
}

FSaySequence* USayManagerComponent::FindSequence(int32 SequenceId)
{
	return SequenceId < 0 ? nullptr : Sequences.FindByPredicate([SequenceId](const FSaySequence& Sequence) { return Sequence.Id == SequenceId; });
}

// The first held wins, which makes sequences on one channel take turns in the order they were
// started.
FSaySequence* USayManagerComponent::FindHeldSequenceForChannel(int32 Channel)
{
	return Sequences.FindByPredicate([Channel](const FSaySequence& Sequence) { return Sequence.Channel == Channel; });
}

bool USayManagerComponent::HasLinesOfSequence(int32 SequenceId) const
{
	return Entries.ContainsByPredicate([SequenceId](const FSayEntry& Entry) { return Entry.SequenceId == SequenceId; });
}

// Removes the sequence together with its lines, so none outlasts it. Channels are not touched, so
// one playing it has to be stopped first, as StopSequence does.
void USayManagerComponent::RemoveSequence(int32 SequenceId)
{
	Sequences.RemoveAll([SequenceId](const FSaySequence& Sequence) { return Sequence.Id == SequenceId; });
	Entries.RemoveAll([SequenceId](const FSayEntry& Entry) { return Entry.SequenceId == SequenceId; });
}

// Drops the line from the queue only; a channel still naming this id gets null from FindEntry.
void USayManagerComponent::RemoveEntry(int32 EntryId)
{
	Entries.RemoveAll([EntryId](const FSayEntry& Entry) { return Entry.Id == EntryId; });
}

// Entry may refer into the Entries array, which a listener can reallocate by queuing a line.
// Callers should look the line up again before using it after this call.
void USayManagerComponent::Broadcast(FSayManagerEntrySignature& Event, const FSayEntry& Entry)
{
	// A copy: listeners may queue or stop lines while the event runs.
	const FSayEntry Copy = Entry;
	Event.Broadcast(this, Copy);
}
