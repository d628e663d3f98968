// The game instance's loading of the save games at start-up: payloads chosen, older saves migrated, missing ones made.
#include "CorvainGameInstance.h"

#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Game/SuspendAndResume/SuspendDataJournal.h"
#include "HAL/IConsoleManager.h"
#include "PlatformFeatures.h"
#include "Quillark.h"
#include "SaveGameSystem.h"

namespace
{
// Has the save system set the bytes aside before defaults take the part's place. Failing to keep
// them is only logged, and loading goes on. A part name of None is the main part.
void KeepDamagedSavePart(ISaveGameSystem& SaveSystem, const FString& Slot, FName PartName, const TArray<uint8>& Bytes,
	const FString& Location, const FString& Reason)
{
	FString KeptAs;
	const bool bKept = SaveSystem.KeepDamagedPart(*Slot, 0, PartName, Bytes, KeptAs);
	UE_LOG(LogQuillark, Warning, TEXT("Save part \"%s\" (%s) is damaged (%s) and starts anew; %s"),
		PartName.IsNone() ? TEXT("main") : *PartName.ToString(), *Location, *Reason,
		bKept ? *FString::Printf(TEXT("its bytes are kept in %s"), *KeptAs) : TEXT("its bytes could not be kept"));
}

// What reading one part gave: the object, or none with the part protected from writes when
// it is there but could not be read.
struct FSavePartRead
{
	UZRNSaveGame* Part = nullptr;
	// Set only for data that exists but cannot be reached. Damaged data is not protected, as its
	// bytes are set aside and the part starts anew.
	bool bProtected = false;
	// Why a part that is there could not be used.
	FString Fault;
};

// Sorts one part into four cases: missing gives an empty result without a fault, unreadable gives
// a fault and protection, damaged gives a fault and a kept copy, and a good one gives the object.
FSavePartRead ReadSavePart(ISaveGameSystem& SaveSystem, const FString& Slot, FName PartName, const TArray<uint8>& Bytes,
	const ISaveGameSystem::FPartReadResult& Result, UClass* ExpectedClass, UObject* Outer)
{
	FSavePartRead Read;
	if (Result.State == ISaveGameSystem::EPartReadState::Missing)
	{
		return Read;
	}
	if (Result.State == ISaveGameSystem::EPartReadState::Unreadable)
	{
		// Intact data the game merely cannot reach now is worth more than defaults.
		Read.bProtected = true;
		Read.Fault = Result.Reason;
		UE_LOG(LogQuillark, Warning,
			TEXT("Save part \"%s\" (%s) cannot be read: %s; this run uses its defaults and never writes the part, the next start reads it again"),
			PartName.IsNone() ? TEXT("main") : *PartName.ToString(), *Result.Location, *Result.Reason);
		return Read;
	}
	FString Reason;
	Read.Part = UZRNSaveGame::ReadFromMemory(Bytes, Outer, &Reason);
	// Subclasses of the expected class pass. Any other class counts as damage even though the
	// bytes could be read, so it takes the same path as a failed read below.
	if (Read.Part && !Read.Part->IsA(ExpectedClass))
	{
		Reason = FString::Printf(TEXT("class: %s is not a %s"), *Read.Part->GetClass()->GetName(), *ExpectedClass->GetName());
		// The rejected object is given up for garbage collection before the pointer is dropped.
		Read.Part->MarkAsGarbage();
		Read.Part = nullptr;
	}
	if (!Read.Part)
	{
		Read.Fault = Reason;
		KeepDamagedSavePart(SaveSystem, Slot, PartName, Bytes, Result.Location, Reason);
	}
	return Read;
}

void ReportMissingSaveParts(const TArray<ISaveGameSystem::FPartReadResult>& Results)
{
	// A slot with none of its parts is a first start; one that lost some of them, or whose part
	// is a link to nothing, says which.
	const bool bSlotExists = Results.ContainsByPredicate(
		[](const ISaveGameSystem::FPartReadResult& Result) { return Result.State != ISaveGameSystem::EPartReadState::Missing; });
	for (int32 Index = 0; Index < Results.Num(); ++Index)
	{
		const ISaveGameSystem::FPartReadResult& Result = Results[Index];
		// On a first start all three parts are missing without a reason and nothing is logged. If
		// the main part is there and another is not, the missing one is reported.
		if (Result.State == ISaveGameSystem::EPartReadState::Missing && (bSlotExists || !Result.Reason.IsEmpty()))
		{
			UE_LOG(LogQuillark, Warning, TEXT("Save part \"%s\" (%s) is missing%s; its defaults are written in its place"), UCorvainGameInstance::GetSavePartLabel(Index),
				*Result.Location, Result.Reason.IsEmpty() ? TEXT("") : *FString::Printf(TEXT(": %s"), *Result.Reason));
		}
	}
}
}

// Reads the parts, chooses between the two payload files, then applies the display settings. Parts
// that gave no object stay null here; CreateMissingSaveGames fills them in afterwards.
void UCorvainGameInstance::LoadSaveGames()
{
	ISaveGameSystem* SaveSystem = IPlatformFeaturesModule::Get().GetSaveGameSystem();
	if (!SaveSystem || SaveSlot.IsEmpty())
	{
		return;
	}
	// Every part is read and judged on its own, whether or not the main part is there: one
	// that is missing or damaged is replaced alone and costs the others nothing.
	// The payload's second file (resume points take turns between the two) is read beside the
	// three parts; it is no part of its own, so its absence is no news.
	TArray<FName> PartNames = GetSavePartNames();
	// Goes to the end as index 3, so that the indices 0 to 2 still match the three real parts and
	// their bits.
	PartNames.Add(FSuspendDataJournal::GetPayloadPartNames()[1]);
	TArray<TArray<uint8>> Buffers;
	TArray<ISaveGameSystem::FPartReadResult> Results;
	SaveSystem->LoadGameMultiPart(false, *SaveSlot, 0, PartNames, Buffers, {true, false, false, false}, &Results);
	// The loop below indexes four entries in both arrays, however many the load filled in.
	Buffers.SetNum(4);
	Results.SetNum(4);

	UZRNSaveGame* Parts[4] = {};
	FString Faults[4];
	// In the order of PartNames: main, payload, valid marker, second payload file. A changed order
	// would make good parts fail the class check.
	UClass* const Classes[4] = {
		UCorvainSaveGame::StaticClass(), USusResSaveGame::StaticClass(), USusResValidSaveGame::StaticClass(), USusResSaveGame::StaticClass()};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		const FSavePartRead Read = ReadSavePart(*SaveSystem, SaveSlot, PartNames[Index], Buffers[Index], Results[Index], Classes[Index], this);
		Parts[Index] = Read.Part;
		Faults[Index] = Read.Fault;
		// Index 1, for instance, sets bit value 2. The second payload file at index 3 has no bit
		// of its own, so a fault there protects nothing.
		ProtectedSaveParts |= Read.bProtected && Index < 3 ? static_cast<uint8>(1 << Index) : 0;
	}
	// Cuts off the second payload file, so that its absence is not reported as a missing part.
	Results.SetNum(3);
	ReportMissingSaveParts(Results);

	SaveGame = Cast<UCorvainSaveGame>(Parts[0]);
	if (SaveGame)
	{
		// Values are validated before OnLoaded acts on them.
		SaveGame->Validate();
		SaveGame->OnLoaded();
	}
	// The fault of the first payload file wins; that of the second is passed on only when the
	// first has none.
	SusResSaveGame = ChooseLoadedPayload(Cast<USusResValidSaveGame>(Parts[2]), {Cast<USusResSaveGame>(Parts[1]), Cast<USusResSaveGame>(Parts[3])},
		Faults[1].IsEmpty() ? Faults[3] : Faults[1]);
	if (SusResSaveGame)
	{
		SusResSaveGame->Validate();
		SusResSaveGame->OnSaveGameModified.Broadcast(SusResSaveGame);
	}
	SusResValidSaveGame = Cast<USusResValidSaveGame>(Parts[2]);
	if (SusResValidSaveGame)
	{
		SusResValidSaveGame->Validate();
		SusResValidSaveGame->OnSaveGameModified.Broadcast(SusResValidSaveGame);
	}
	ApplyLoadedDisplaySettings();
}

// Expects at least one entry in Payloads, though entries may be null. If the first is null and
// none is chosen, the result is null and a new payload is created later.
USusResSaveGame* UCorvainGameInstance::ChooseLoadedPayload(USusResValidSaveGame* Marker, const TArray<USusResSaveGame*>& Payloads, const FString& ReadFault)
{
	FString Fault;
	USusResSaveGame* Chosen = FSuspendDataJournal::ChoosePayload(Marker, Payloads, Fault);
	// The journal starts from what was found on disk: sequence 0 without a marker, and INDEX_NONE
	// when no payload was chosen.
	SuspendAndResume->GetJournal().ResetFromDisk(Marker ? Marker->PayloadSequence : 0, Chosen ? Chosen->PayloadSequence : INDEX_NONE);
	// Only a fault in the choice itself is noted. The read fault is added in brackets as the
	// likely cause, so a damaged file that did not affect the choice is not noted here.
	if (!Fault.IsEmpty())
	{
		SuspendAndResume->NoteLoadFault(ReadFault.IsEmpty() ? Fault : FString::Printf(TEXT("%s (%s)"), *Fault, *ReadFault));
	}
	// Without a valid marker any payload will do: it is never resumed.
	return Chosen ? Chosen : Payloads[0];
}

void UCorvainGameInstance::ApplyLoadedDisplaySettings()
{
	if (!SaveGame)
	{
		return;
	}
	// Zero or less leaves the engine's own gamma alone; the SDR value below follows the same rule.
	if (SaveGame->DisplayGamma > 0.0f && GEngine)
	{
		GEngine->DisplayGamma = SaveGame->DisplayGamma;
	}
	if (SaveGame->DisplaySDR > 0.0f)
	{
		if (IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("r.SDR.SDRCalibrationMin")))
		{
			// Set with console priority, so later changes of lower priority, such as those from
			// scalability or device profiles, do not replace it.
			Variable->Set(*FString::Printf(TEXT("%g"), SaveGame->DisplaySDR), ECVF_SetByConsole);
		}
	}
}

// Must follow LoadSaveGames, because a null pointer is its only sign that a part is missing. If
// only the main part was read, the mask holds the other two and the main one is left alone.
void UCorvainGameInstance::CreateMissingSaveGames()
{
	const uint8 MissingParts = (SaveGame ? 0 : MainSavePart) | (SusResSaveGame ? 0 : SusResSavePart)
		| (SusResValidSaveGame ? 0 : SusResValidSavePart);
	UE_LOG(LogQuillarkStartup, Log, TEXT("Save slot \"%s\": parts read: %s; parts created: %s%s"), *SaveSlot,
		*DescribeSaveParts(AllSaveParts & ~MissingParts), *DescribeSaveParts(MissingParts),
		ProtectedSaveParts ? *FString::Printf(TEXT(" (kept unwritten: %s)"), *DescribeSaveParts(ProtectedSaveParts)) : TEXT(""));
	if (MissingParts != 0)
	{
		// Asks for new objects, and for the missing parts only.
		ResetSaveGames(true, MissingParts);
	}
	UClass* ExpectedClass = GetConfiguredClass(SaveGameClass);
	// A save of the configured class or a subclass stays. Without a configured class,
	// UCorvainSaveGame is the measure.
	if (SaveGame && !SaveGame->GetClass()->IsChildOf(ExpectedClass ? ExpectedClass : UCorvainSaveGame::StaticClass()))
	{
		MigrateOlderSaveGame();
	}
}

// Replaces the save with one of the configured class and copies over a chosen set of fields.
// Fields not copied here keep the new object's defaults, so one that must survive the move has to
// be added to the list.
void UCorvainGameInstance::MigrateOlderSaveGame()
{
	// Taken before the reset, which points SaveGame at the new object. A plain local pointer does
	// not protect the old object from garbage collection, so the copying has to finish within this
	// call.
	const UCorvainSaveGame* Old = SaveGame;
	// All parts are replaced, not just the main one, so a suspended run does not carry over to the
	// new save.
	ResetSaveGames(true, AllSaveParts);
	UCorvainSaveGame* New = SaveGame;
	UE_LOG(LogQuillark, Log, TEXT("Save game of class %s moved to %s"), *Old->GetClass()->GetName(), *New->GetClass()->GetName());

	New->InventoryData = Old->InventoryData;
	New->GameState = Old->GameState;
	New->PlayerDeathLocations = Old->PlayerDeathLocations;
	New->AimAssistStrengthType = Old->AimAssistStrengthType;
	New->AimInputXDir = Old->AimInputXDir;
	New->AimInputYDir = Old->AimInputYDir;
	New->FOVModifier = Old->FOVModifier;
	New->InputActions = Old->InputActions;
	New->CustomKeyboardPreset = Old->CustomKeyboardPreset;
	New->VolumeEffects = Old->VolumeEffects;
	New->VolumeMusic = Old->VolumeMusic;
	New->VolumeVO = Old->VolumeVO;
	New->bRumbleEnabled = Old->bRumbleEnabled;
	New->SprintInputType = Old->SprintInputType;
	New->DisplayGamma = Old->DisplayGamma;
	New->CurrentColorBlindness = Old->CurrentColorBlindness;
	New->bCorrectColorDefficiency = Old->bCorrectColorDefficiency;
	New->CurrentColorBlindnessStrength = Old->CurrentColorBlindnessStrength;
	New->CollectibleColourTone = Old->CollectibleColourTone;
	New->UIColorPreset = Old->UIColorPreset;
	New->UIHidableElements = Old->UIHidableElements;
	New->bBloomDisabled = Old->bBloomDisabled;
	New->bMotionBlurDisabled = Old->bMotionBlurDisabled;
	New->bUIVFXDisabled = Old->bUIVFXDisabled;
}

// Handles only the parts whose bits are in PartMask. With bResetSettings false an existing object
// stays and only its game data is reset; otherwise, or when there is none, a new object takes its
// place. Pointers held elsewhere to a replaced part then refer to the old object.
void UCorvainGameInstance::ResetSaveGames(bool bResetSettings, uint8 PartMask)
{
	if (PartMask & MainSavePart)
	{
		if (!bResetSettings && SaveGame)
		{
			SaveGame->ResetGameData();
		}
		else
		{
			SaveGame = NewObject<UCorvainSaveGame>(this, GetConfiguredClass(SaveGameClass));
			// Listen before marking, so a fresh part is written back.
			SaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSaveGameChanged);
			SaveGame->MarkAsDirty(ESavePriority::High);
		}
	}
	if (PartMask & SusResSavePart)
	{
		if (!bResetSettings && SusResSaveGame)
		{
			SusResSaveGame->ResetGameData();
		}
		else
		{
			SusResSaveGame = NewObject<USusResSaveGame>(this, GetConfiguredClass(SusResSaveGameClass));
			SusResSaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSusResSaveGameChanged);
			SusResSaveGame->MarkAsDirty(ESavePriority::High);
		}
	}
	if (PartMask & SusResValidSavePart)
	{
		if (!bResetSettings && SusResValidSaveGame)
		{
			SusResValidSaveGame->ResetGameData();
		}
		else
		{
			SusResValidSaveGame = NewObject<USusResValidSaveGame>(this, GetConfiguredClass(SusResValidSaveGameClass));
			SusResValidSaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSusResValidSaveGameChanged);
			SusResValidSaveGame->MarkAsDirty(ESavePriority::High);
		}
	}
}

// Loaded parts get their listeners here, since LoadSaveGames binds none. Parts made by
// ResetSaveGames already have theirs; the unique add keeps them from being bound twice, so
// repeated calls do no harm.
void UCorvainGameInstance::BindSaveGameListeners()
{
	if (SaveGame)
	{
		SaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSaveGameChanged);
	}
	if (SusResSaveGame)
	{
		SusResSaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSusResSaveGameChanged);
	}
	if (SusResValidSaveGame)
	{
		SusResValidSaveGame->OnSaveGameDirty.AddUniqueDynamic(this, &UCorvainGameInstance::OnSusResValidSaveGameChanged);
	}
}
