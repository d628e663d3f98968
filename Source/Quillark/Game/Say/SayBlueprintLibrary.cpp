/*
 * Gives Blueprints one static entry point to spoken lines and keeps no state of its own. Calls
 * that start, stop or query playback look up the say manager from the world context each time and
 * forward to it; without a manager, starting returns -1, queries return false and stopping does
 * nothing. Calls about a sequence's content go to FSayDatabase instead and need no manager. Texts
 * and speakers pass through GetSequenceLines, which prefers the subtitles of the chosen language
 * to the lines in the sequence record.
 */
#include "Game/Say/SayBlueprintLibrary.h"

#include "AkAudioEvent.h"
#include "CorvainGameInstance.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Player/LanguageCodesDataTable.h"
#include "Game/Say/SayAttributesComponent.h"
#include "Game/Say/SayDatabase.h"
#include "Game/Say/SayManagerComponent.h"
#include "GameFramework/Actor.h"
#include "SubtitlesDatabase.h"

USayManagerComponent* USayBlueprintLibrary::GetSayManager(const UObject* WorldContextObject)
{
	return USayManagerComponent::Get(WorldContextObject);
}

int32 USayBlueprintLibrary::Say(const UObject* WorldContextObject, const FSayEntry& SayEntry)
{
	USayManagerComponent* Manager = GetSayManager(WorldContextObject);
	return Manager != nullptr ? Manager->AddEntry(SayEntry) : -1;
}

int32 USayBlueprintLibrary::SayDT(const UObject* WorldContextObject, const FDataTableRowHandle& DataTableHandle)
{
	FSayEntry Entry;
	USayManagerComponent* Manager = GetSayManager(WorldContextObject);
	// A missing manager and an unusable row both end in -1, so the caller cannot tell them apart.
	if (Manager == nullptr || !GetSayEntryFromDataTable(WorldContextObject, DataTableHandle, Entry))
	{
		return -1;
	}
	return Manager->AddEntry(Entry);
}

int32 USayBlueprintLibrary::SaySequence(const UObject* WorldContextObject, const FSaySequence& Sequence)
{
	USayManagerComponent* Manager = GetSayManager(WorldContextObject);
	return Manager != nullptr ? Manager->StartSequence(Sequence) : -1;
}

void USayBlueprintLibrary::SayStop(const UObject* WorldContextObject, int32 Id)
{
	if (USayManagerComponent* Manager = GetSayManager(WorldContextObject))
	{
		Manager->StopEntry(Id);
	}
}

void USayBlueprintLibrary::SayStopSequence(const UObject* WorldContextObject, int32 Id)
{
	if (USayManagerComponent* Manager = GetSayManager(WorldContextObject))
	{
		Manager->StopSequence(Id);
	}
}

void USayBlueprintLibrary::SayStopAll(const UObject* WorldContextObject)
{
	if (USayManagerComponent* Manager = GetSayManager(WorldContextObject))
	{
		Manager->StopAll();
	}
}

void USayBlueprintLibrary::SayStopCinematics(const UObject* WorldContextObject)
{
	if (USayManagerComponent* Manager = GetSayManager(WorldContextObject))
	{
		Manager->StopCinematicSequences(nullptr);
	}
}

bool USayBlueprintLibrary::IsSayActive(const UObject* WorldContextObject, int32 Id)
{
	const USayManagerComponent* Manager = GetSayManager(WorldContextObject);
	return Manager != nullptr && Manager->IsEntryActive(Id);
}

bool USayBlueprintLibrary::IsSayComplete(const UObject* WorldContextObject, int32 Id)
{
	const USayManagerComponent* Manager = GetSayManager(WorldContextObject);
	return Manager != nullptr && Manager->IsEntryComplete(Id);
}

bool USayBlueprintLibrary::IsSayVisible(const UObject* WorldContextObject, int32 Id)
{
	const USayManagerComponent* Manager = GetSayManager(WorldContextObject);
	return Manager != nullptr && Manager->IsEntryVisible(Id);
}

bool USayBlueprintLibrary::IsSaySequencePending(const UObject* WorldContextObject, int32 Id)
{
	const USayManagerComponent* Manager = GetSayManager(WorldContextObject);
	return Manager != nullptr && Manager->IsSequencePending(Id);
}

bool USayBlueprintLibrary::IsLastSaySequence(const UObject* WorldContextObject, FName SaySequenceName)
{
	const USayManagerComponent* Manager = GetSayManager(WorldContextObject);
	return Manager != nullptr && Manager->IsLastSequence(SaySequenceName);
}

float USayBlueprintLibrary::GetSaySequenceProgress(const FSayEntry& SayEntry)
{
	const TSharedPtr<const FSayJsonSequence> Record = FSayDatabase::FindSequence(SayEntry.SequenceName);
	// The check for zero lines also keeps the division below from dividing by zero.
	if (!Record.IsValid() || Record->Lines.Num() == 0)
	{
		return 0.f;
	}
	// LineIndex counts from 0 and the current line counts as reached: index 1 of 4 lines gives 2 /
	// 4 = 0.5, and the last line gives 1. The clamp holds an index outside the record within 0 to
	// 1. The total is that of the record's own lines, not of the subtitles in the current
	// language.
	return FMath::Clamp(float(SayEntry.LineIndex + 1) / float(Record->Lines.Num()), 0.f, 1.f);
}

USayAttributesComponent* USayBlueprintLibrary::GetSayAttributes(const UObject* WorldContextObject, const FSayEntry& Entry)
{
	// IsValid turns away an actor that is being destroyed as well as a null one.
	const AActor* Speaker = Entry.Actor.Get();
	return IsValid(Speaker) ? Speaker->FindComponentByClass<USayAttributesComponent>() : nullptr;
}

bool USayBlueprintLibrary::GetSayEntryFromDataTable(const UObject* WorldContextObject, const FDataTableRowHandle& DataTableHandle, FSayEntry& OutEntry)
{
	// IsNull has to come first, because the second test dereferences the table. The row struct
	// must be FSayEntry itself; a table whose rows derive from it is refused too.
	if (DataTableHandle.IsNull() || DataTableHandle.DataTable->GetRowStruct() != FSayEntry::StaticStruct())
	{
		return false;
	}
	const FSayEntry* Row = DataTableHandle.GetRow<FSayEntry>(TEXT("Say"));
	if (Row == nullptr)
	{
		return false;
	}
	// The row is copied, so changes to OutEntry do not reach the table. On the failing paths above
	// OutEntry keeps what the caller had in it.
	OutEntry = *Row;
	return true;
}

UAkAudioEvent* USayBlueprintLibrary::GetSaySequencePlayAudio(FName SequenceName)
{
	const TSharedPtr<const FSayJsonSequence> Record = FSayDatabase::FindSequence(SequenceName);
	if (Record.IsValid() && Record->PlayAudioEvent != nullptr)
	{
		return Record->PlayAudioEvent;
	}
	// Without an event on the record, the event of the sequence's first line is used; line names
	// are numbered from 1 here, unlike the indices from 0 elsewhere. This is also tried when no
	// record was found at all, since lines are looked up by their own name.
	const FSayEntry* Line = FSayDatabase::FindLine(FSayDatabase::MakeLineName(SequenceName, 1));
	return Line != nullptr ? Line->PlayAudioEvent.Get() : nullptr;
}

FText USayBlueprintLibrary::GetSaySequenceText(const UObject* WorldContextObject, FName SequenceName, const FString& EntrySeparator, const FString& LanguageOverride)
{
	const TSharedPtr<const FSayJsonSequence> Record = FSayDatabase::FindSequence(SequenceName);
	if (!Record.IsValid())
	{
		return FText::GetEmpty();
	}
	FString Joined;
	// Record stays held by the shared pointer while its raw pointer is in use, and the lines come
	// back as copies.
	const TArray<FSayJsonLine> Lines = GetSequenceLines(WorldContextObject, Record.Get(), LanguageOverride);
	for (int32 Index = 0; Index < Lines.Num(); ++Index)
	{
		// The separator goes between lines only: "A" and "B" with "-" give "A-B".
		Joined += (Index > 0 ? EntrySeparator : FString()) + Lines[Index].Text.ToString();
	}
	return FText::FromString(Joined);
}

void USayBlueprintLibrary::GetSaySequenceLineSpeaker(const UObject* WorldContextObject, FName SequenceName, int32 LineIndex, const FString& LanguageOverride, FText& LocSpeaker, FString& RawSpeaker)
{
	// Both outputs are cleared before the first return, so an unknown sequence or a bad index
	// gives empty speakers and not the values of an earlier call.
	LocSpeaker = FText::GetEmpty();
	RawSpeaker.Empty();
	const TSharedPtr<const FSayJsonSequence> Record = FSayDatabase::FindSequence(SequenceName);
	if (!Record.IsValid())
	{
		return;
	}
	const TArray<FSayJsonLine> Lines = GetSequenceLines(WorldContextObject, Record.Get(), LanguageOverride);
	// The index counts from 0 within the lines chosen for the language, whose number can differ
	// from that of the record's own lines.
	if (Lines.IsValidIndex(LineIndex))
	{
		LocSpeaker = FText::FromString(Lines[LineIndex].LocSpeaker);
		RawSpeaker = Lines[LineIndex].RawSpeaker;
	}
}

FString USayBlueprintLibrary::GetSubtitleLanguageCode(const UObject* WorldContextObject, const FString& LanguageOverride)
{
	// An override is returned as it is, without a look at the save game or the table.
	if (!LanguageOverride.IsEmpty())
	{
		return LanguageOverride;
	}
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	const UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(WorldContextObject);
	const ULanguageCodesDataTable* Table = GameInstance != nullptr ? GameInstance->GetLanguageCodesDataTable() : nullptr;
	// FindRowUnchecked returns untyped row memory that is cast below, so the table's struct has to
	// be proven here first. Without this test a table of another row type would be read as if it
	// held language codes. Derived structs pass, as they begin with the same fields.
	if (Table == nullptr || SaveGame == nullptr || Table->GetRowStruct() == nullptr || !Table->GetRowStruct()->IsChildOf(FLanguageCodesDataTableRow::StaticStruct()))
	{
		return FString();
	}
	// The subtitle mode stored in the save game is the row name; a mode without a row gives an
	// empty code.
	const FLanguageCodesDataTableRow* Row = reinterpret_cast<const FLanguageCodesDataTableRow*>(Table->FindRowUnchecked(FName(*SaveGame->SubtitlesMode)));
	return Row != nullptr ? Row->LanguageCode : FString();
}

TArray<FSayJsonLine> USayBlueprintLibrary::GetSequenceLines(const UObject* WorldContextObject, const FSayJsonSequence* Record, const FString& LanguageOverride)
{
	TArray<FSayJsonLine> Lines;
	if (Record == nullptr)
	{
		return Lines;
	}
	const FString Code = GetSubtitleLanguageCode(WorldContextObject, LanguageOverride);
	const FSubtitleLanguageData* Data = FSubtitlesDatabase::GetCurrentLanguageData(Record->LocalizationName, Code);
	// The choice is all or nothing: subtitles replace the record's lines as a whole, even when
	// their number differs, and the two are never mixed. Language data without any lines counts as
	// missing.
	if (Data == nullptr || Data->Lines.Num() == 0)
	{
		return Record->Lines;
	}
	for (const FSubtitleLine& Subtitle : Data->Lines)
	{
		// Only times, text and speakers are carried over. LocSpeaker turns from FText into a plain
		// string here, so a later change of language does not alter lines already returned.
		FSayJsonLine& Line = Lines.AddDefaulted_GetRef();
		Line.StartTime = Subtitle.StartTime;
		Line.EndTime = Subtitle.EndTime;
		Line.Text = Subtitle.Text;
		Line.LocSpeaker = Subtitle.LocSpeaker.ToString();
		Line.RawSpeaker = Subtitle.RawSpeaker;
	}
	return Lines;
}
