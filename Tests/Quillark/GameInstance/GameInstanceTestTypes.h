#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameInstanceTestTypes.generated.h"

// Counts the notifications it is bound to.
UCLASS()
class UTestNotificationCounter : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnNotify() { ++Count; }

	UFUNCTION()
	void OnDirty(ESavePriority SavePriority) { DirtyPriorities.Add(static_cast<uint8>(SavePriority)); }

	UFUNCTION()
	void OnNotifyValid(USusResValidSaveGame* SaveGame) { ++Count; }

	int32 Count = 0;
	TArray<uint8> DirtyPriorities;
};

// The suspend-and-resume answers the save writer asks for, chosen by the test, and what it was
// asked.
UCLASS()
class UTestSuspendAndResume : public USuspendAndResume
{
	GENERATED_BODY()

public:
	virtual bool ShouldPostponeSaving() const override
	{
		++PostponeQuestions;
		return bPostpone;
	}
	virtual bool ShouldCreateResumePointDuringSaving() const override
	{
		++ResumePointQuestions;
		return bCreateResumePoint;
	}
	virtual FResumePointCreationResult CreateResumePoint() override
	{
		++ResumePointsCreated;
		return FResumePointCreationResult();
	}

	bool bPostpone = false;
	bool bCreateResumePoint = false;
	mutable int32 PostponeQuestions = 0;
	mutable int32 ResumePointQuestions = 0;
	int32 ResumePointsCreated = 0;
};

// The game instance with its suspend-and-resume service replaceable.
UCLASS()
class UTestCorvainGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	UTestSuspendAndResume* InstallTestSuspendAndResume()
	{
		UTestSuspendAndResume* Service = NewObject<UTestSuspendAndResume>(this);
		SuspendAndResume = Service;
		return Service;
	}
};

// A content save-game class derived from the native one.
UCLASS()
class UTestDerivedSaveGame : public UCorvainSaveGame
{
	GENERATED_BODY()

public:
	UPROPERTY(SaveGame)
	int32 ContentValue = 0;
};

// Listens to the instance's save errors.
UCLASS()
class UTestSaveErrorListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnSaveError(ESaveError SaveError) { Errors.Add(SaveError); }

	TArray<ESaveError> Errors;
};

// Listens to the instance's network errors.
UCLASS()
class UTestNetworkErrorListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnNetworkError(TEnumAsByte<ENetworkFailure::Type> FailureType) { Failures.Add(FailureType); }

	TArray<ENetworkFailure::Type> Failures;
};

// Counts the save game's modified notices.
UCLASS()
class UTestSaveModifiedListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnSaveGameModified(UCorvainSaveGame* SaveGame) { ++Notices; }

	int32 Notices = 0;
};

// Counts the clarity news of a social manager.
UCLASS()
class UClarityTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnChanged(float Delta, float Total) { Changes.Add(TPair<float, float>(Delta, Total)); }
	UFUNCTION()
	void OnTrophy() { ++Trophies; }

	TArray<TPair<float, float>> Changes;
	int32 Trophies = 0;
};
