/*
 * Replaces the social sub-managers with versions that write a word to one shared list when they
 * are initialised or ticked, so a test can compare the order of calls with an expected list. The
 * tests put these classes into a manager's class settings before it is initialised.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialCapsuleManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialPedestalManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "SocialManagerTestTypes.generated.h"

// What the recording sub-managers were asked, in order.
struct FSubManagerLog
{
	static TArray<FString>& Get()
	{
		// One list for the whole process: it keeps its lines from one test to the next, and
		// whoever compares it has to reset it first.
		static TArray<FString> Lines;
		return Lines;
	}
};

UCLASS()
class URecordingCapsuleManager : public USocialCapsuleManager
{
	GENERATED_BODY()

public:
	virtual void Initialize(UCorvainSocialManager* InSocialManager) override
	{
		// The base class runs first, so the line is logged only after the real initialisation has
		// returned.
		Super::Initialize(InSocialManager);
		FSubManagerLog::Get().Add(TEXT("capsule init"));
	}
	// The base Tick is left out on purpose of the log: a tick adds its word and does no other
	// work.
	virtual void Tick(float DeltaTime) override { FSubManagerLog::Get().Add(TEXT("capsule")); }
};

UCLASS()
class URecordingPedestalManager : public USocialPedestalManager
{
	GENERATED_BODY()

public:
	virtual void Tick(float DeltaTime) override { FSubManagerLog::Get().Add(TEXT("pedestal")); }
};

UCLASS()
class URecordingSessionManager : public USocialSessionManager
{
	GENERATED_BODY()

public:
	virtual void Tick(float DeltaTime) override { FSubManagerLog::Get().Add(TEXT("session")); }
};

UCLASS()
class URecordingPartyManager : public USocialPartyManager
{
	GENERATED_BODY()

public:
	virtual void Tick(float DeltaTime) override { FSubManagerLog::Get().Add(TEXT("party")); }
};

UCLASS()
class URecordingGhostManager : public USocialGhostManager
{
	GENERATED_BODY()

public:
	virtual void Tick(float DeltaTime) override { FSubManagerLog::Get().Add(TEXT("ghost")); }
};

UCLASS()
class URecordingChallengeManager : public USocialChallengeManager
{
	GENERATED_BODY()

public:
	virtual void Initialize() override
	{
		Super::Initialize();
		FSubManagerLog::Get().Add(TEXT("challenge init"));
	}
	// Challenges are ticked through a method of their own name; an override of Tick would not be
	// the one recorded here.
	virtual void TickChallenges(float DeltaTime) override { FSubManagerLog::Get().Add(TEXT("challenge")); }
};
