#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "ScreenStackTestTypes.generated.h"

// A screen that writes each hook it hears, as "<name> <hook>", into the test's log.
UCLASS()
class UHookLogScreen : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override { Write(bFreshEntry ? TEXT("enter fresh") : TEXT("enter again")); }
	virtual void NativeExitScreen(const FZRNScreenEntry& Entry) override { Write(TEXT("exit")); }
	virtual void NativeDestroyScreen() override { Write(TEXT("destroy")); }
	virtual float NativeBeginEnterTransition(const FZRNScreenEntry& Entry, bool bTransition) override { return EnterSeconds; }
	virtual float NativeBeginExitTransition(const FZRNScreenEntry& Entry, bool bTransition) override { return ExitSeconds; }
	virtual void NativeEndEnterTransition() override { Write(TEXT("entered")); }

	UFUNCTION()
	void HandleExit(UZRNScreenWidget* Screen, FName NextScreenName) { Write(FString::Printf(TEXT("exit event next=%s"), *NextScreenName.ToString())); }
	UFUNCTION()
	void HandleDestroyed(UZRNScreenWidget* Screen) { Write(TEXT("destroyed event")); }

	void Write(const FString& Hook)
	{
		if (Log != nullptr)
		{
			Log->Add(FString::Printf(TEXT("%s %s"), *GetScreenName().ToString(), *Hook));
		}
	}

	virtual void PostInitProperties() override
	{
		Super::PostInitProperties();
		ScreenName = NextName;
	}

	// Shared by every screen of the test (the stack makes the screens itself).
	static inline FName NextName;
	static inline TArray<FString>* Log = nullptr;
	static inline float EnterSeconds = 0.f;
	static inline float ExitSeconds = 0.f;
};

UCLASS()
class UOtherLogScreen : public UHookLogScreen
{
	GENERATED_BODY()
};

// An object with dynamic events, and a listener of them.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FUnbindTestSignature);

UCLASS()
class UUnbindTestOwner : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FUnbindTestSignature First;
	UPROPERTY()
	FUnbindTestSignature Second;
};

UCLASS()
class UUnbindTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Heard();

	UPROPERTY()
	UUnbindTestOwner* Owner = nullptr;
	int32 Heards = 0;
	// Unbinds itself (and all others given) from the owner on its first call.
	bool bUnbindAllOnHear = false;
	TArray<UUnbindTestListener*> AlsoUnbind;
};
