#pragma once

#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialTask.h"
#include "SocialTestTypes.generated.h"

// The manager with its task queue opened to the tests.
UCLASS()
class UTaskQueueTestManager : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	using UCorvainSocialManager::CancelAllTasks;
	using UCorvainSocialManager::CanStartNewTasks;
	using UCorvainSocialManager::GetNextTask;
	using UCorvainSocialManager::PollTasks;
};

// The ghost manager counting its captures and the tick's later steps.
UCLASS()
class UCountingGhostManager : public USocialGhostManager
{
	GENERATED_BODY()

public:
	int32 Captures = 0;
	int32 StreamingTicks = 0;

protected:
	virtual void CaptureReplay() override { ++Captures; }
	virtual void TickGhostStreaming(float DeltaTime) override { ++StreamingTicks; }
};

struct FTestTaskResult
{
	int32 Value = 0;
};

// A task whose steps are chosen by the test; every step it takes is written to the shared log.
struct FScriptedTask : public TSocialTask<FTestTaskResult>
{
	FScriptedTask(FString InName, TSharedRef<TArray<FString>> InLog, bool bInPriority = false)
		: Name(MoveTemp(InName))
		, Log(MoveTemp(InLog))
		, bPriority(bInPriority)
	{
	}

	virtual FString GetTypeName() const override { return TEXT("Scripted"); }
	virtual bool IsPriority() const override { return bPriority; }
	virtual bool Start() override
	{
		Log->Add(Name + TEXT(" start"));
		if (bCompleteInStart)
		{
			Finish(true);
		}
		return bStartSucceeds;
	}
	virtual bool Tick(float DeltaTime) override
	{
		Log->Add(Name + TEXT(" tick"));
		return bDone;
	}
	virtual void OnFinished() override { Log->Add(Name + TEXT(" finished")); }
	virtual void Cancel() override
	{
		FSocialTask::Cancel();
		bStarted = bFinishesRequestWhenCancelled;
	}

	// What the request's completion does.
	void Finish(bool bSuccess)
	{
		Result.Value = 42;
		bSucceeded = bSuccess;
		bDone = true;
	}

	// A completion function as a request would hold it.
	TFunction<void(bool)> MakeTestCompletion()
	{
		return MakeCompletion(this, [](FScriptedTask& Task, bool bSuccess) { Task.Finish(bSuccess); });
	}

	FString Name;
	TSharedRef<TArray<FString>> Log;
	bool bPriority = false;
	bool bStartSucceeds = true;
	bool bCompleteInStart = false;
	bool bFinishesRequestWhenCancelled = false;
};
