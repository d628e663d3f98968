#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "Game/Say/SayTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "SayBlueprintLibrary.generated.h"

class UAkAudioEvent;
class USayAttributesComponent;
class USayManagerComponent;

// Spoken lines and sequences for code and content: every call goes to the world's Say manager.
UCLASS()
class QUILLARK_API USayBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static USayManagerComponent* GetSayManager(const UObject* WorldContextObject);

	// Queue a line, a line of a table or a sequence; the id, or -1 without a manager (or when the
	// manager refuses it).
	UFUNCTION(BlueprintCallable, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static int32 Say(const UObject* WorldContextObject, const FSayEntry& SayEntry);
	UFUNCTION(BlueprintCallable, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static int32 SayDT(const UObject* WorldContextObject, const FDataTableRowHandle& DataTableHandle);
	UFUNCTION(BlueprintCallable, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static int32 SaySequence(const UObject* WorldContextObject, const FSaySequence& Sequence);

	UFUNCTION(BlueprintCallable, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static void SayStop(const UObject* WorldContextObject, int32 Id);
	UFUNCTION(BlueprintCallable, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static void SayStopSequence(const UObject* WorldContextObject, int32 Id);
	UFUNCTION(BlueprintCallable, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static void SayStopAll(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static void SayStopCinematics(const UObject* WorldContextObject);

	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static bool IsSayActive(const UObject* WorldContextObject, int32 Id);
	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static bool IsSayComplete(const UObject* WorldContextObject, int32 Id);
	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static bool IsSayVisible(const UObject* WorldContextObject, int32 Id);
	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static bool IsSaySequencePending(const UObject* WorldContextObject, int32 Id);
	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static bool IsLastSaySequence(const UObject* WorldContextObject, FName SaySequenceName);

	UFUNCTION(BlueprintPure, Category = "Say")
	static int32 GetSayId(const FSayEntry& SayEntry) { return SayEntry.Id; }
	UFUNCTION(BlueprintPure, Category = "Say")
	static FName GetSayContext(const FSayEntry& SayEntry) { return SayEntry.Context; }
	UFUNCTION(BlueprintPure, Category = "Say")
	static int32 GetSaySequenceIndex(const FSayEntry& SayEntry) { return SayEntry.LineIndex; }
	// How far into its sequence the line is, 0 to 1 (0 for a line of no known sequence).
	UFUNCTION(BlueprintPure, Category = "Say")
	static float GetSaySequenceProgress(const FSayEntry& SayEntry);

	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static USayAttributesComponent* GetSayAttributes(const UObject* WorldContextObject, const FSayEntry& Entry);
	UFUNCTION(BlueprintCallable, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static bool GetSayEntryFromDataTable(const UObject* WorldContextObject, const FDataTableRowHandle& DataTableHandle, FSayEntry& OutEntry);

	UFUNCTION(BlueprintPure, Category = "Say")
	static UAkAudioEvent* GetSaySequencePlayAudio(FName SequenceName);
	// The sequence's subtitle lines joined by EntrySeparator.
	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static FText GetSaySequenceText(const UObject* WorldContextObject, FName SequenceName, const FString& EntrySeparator, const FString& LanguageOverride);
	UFUNCTION(BlueprintPure, Category = "Say", meta = (WorldContext = "WorldContextObject"))
	static void GetSaySequenceLineSpeaker(const UObject* WorldContextObject, FName SequenceName, int32 LineIndex, const FString& LanguageOverride, FText& LocSpeaker, FString& RawSpeaker);

	// The subtitle language: the override when given, else the language table's code for the
	// save game's subtitle mode; empty without either.
	static FString GetSubtitleLanguageCode(const UObject* WorldContextObject, const FString& LanguageOverride);
	// The sequence's subtitle lines in that language: the subtitle database's when it has them,
	// else the dialogue file's own.
	static TArray<FSayJsonLine> GetSequenceLines(const UObject* WorldContextObject, const FSayJsonSequence* Record, const FString& LanguageOverride);
};
