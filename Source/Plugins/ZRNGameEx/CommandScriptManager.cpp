/*
 * Turns script classes into shared token programs and steps their runners group by group.
 * RunScript compiles the class, lets its default object create a runner, seeds it and files it
 * under the script's tick group. TickOnce then steps that group, and EndTickOnce drops the runners
 * whose EndFrame answers Finished. StepSerial keeps a runner from running twice in one step,
 * GroupsSerial tells a loop that its group pointer may be stale, and RunnerLoopDepth delays the
 * release of runners a loop may still be using.
 */
#include "CommandScriptManager.h"

#include "CommandScript.h"
#include "CommandScriptLog.h"
#include "ZRNReachableManager.h"

DEFINE_LOG_CATEGORY(LogCommandScript);

ACommandScriptManager* ACommandScriptManager::TryGetInstance(const UObject* WorldContextObject)
{
	UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(WorldContextObject);
	ACommandScriptManager* Manager = Reachable ? Cast<ACommandScriptManager>(Reachable->GetReachable(ACommandScriptManager::StaticClass())) : nullptr;
	// IsValid also turns away a manager that is still registered but already being destroyed.
	return IsValid(Manager) ? Manager : nullptr;
}

void ACommandScriptManager::BeginPlay()
{
	Super::BeginPlay();
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Register(ACommandScriptManager::StaticClass(), this);
	}
}

void ACommandScriptManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Unregister(ACommandScriptManager::StaticClass(), this);
	}
	// A script command may end play while StepRunner still works on its runner by reference, so
	// the runners are parked before the lists go. With no loop running they can be freed at once.
	if (RunnerLoopDepth > 0)
	{
		for (TPair<int32, FGroup>& Entry : Groups)
		{
			RetiredRunners.Append(Entry.Value.Runners);
		}
	}
	Groups.Reset();
	// A loop under way sees the new serial, looks its group up again, finds it gone and stops.
	++GroupsSerial;
	Compiled.Reset();
	CompiledReferences.Reset();
	Super::EndPlay(EndPlayReason);
}

TSharedPtr<const FCommandScriptData> ACommandScriptManager::CompileScript(TSubclassOf<UCommandScript> ScriptClass, const FCommandScriptContext& Context)
{
	UClass* Class = ScriptClass.Get();
	if (!Class || !Class->IsChildOf(UCommandScript::StaticClass()))
	{
		return nullptr;
	}
	// The class alone is the key, so only the first request's Context reaches the compile; later
	// callers with another owner or other parameters share that program.
	if (const TSharedPtr<FCommandScriptData>* Found = Compiled.Find(Class))
	{
		return *Found;
	}
	TSharedPtr<FCommandScriptData> Data = MakeShared<FCommandScriptData>();
	Data->ScriptName = Class->GetName();
	FCommandScriptContext CompileContext = Context;
	CompileContext.Manager = this;
	Class->GetDefaultObject<UCommandScript>()->CompileScript(CompileContext, Data);
	// Tokens hold raw addresses the garbage collector cannot see, so the objects must also be
	// listed in this UPROPERTY array.
	CompiledReferences.Append(Data->ReferencedObjects);
	// A program with errors is stored too: the class is not compiled again on the next request,
	// and RunScript turns it down each time.
	Compiled.Add(Class, Data);
	return Data;
}

TSharedPtr<FCommandScriptRunner> ACommandScriptManager::RunScript(TSubclassOf<UCommandScript> ScriptClass, UObject* Owner, UCommandScriptParameters* Parameters, uint32 Seed)
{
	FCommandScriptContext Context;
	Context.Manager = this;
	Context.Owner = Owner;
	Context.Parameters = Parameters;
	const TSharedPtr<const FCommandScriptData> Data = CompileScript(ScriptClass, Context);
	// A script that did not compile cleanly fires nothing: its errors were reported at compile.
	if (!Data.IsValid() || Data->Errors.Num() > 0 || Data->Tokens.Num() == 0)
	{
		return nullptr;
	}
	UCommandScript* Script = ScriptClass.Get()->GetDefaultObject<UCommandScript>();
	// A runner goes on while the token read last is at most its last index. With 10 tokens that
	// index is 8, so reading token 9 ends the script; an index of 9 would start one more command
	// past the end.
	TSharedPtr<FCommandScriptRunner> Runner = Script->CreateRunner(Context, Data, 0, Data->Tokens.Num() - 2);
	if (!Runner.IsValid())
	{
		return nullptr;
	}
	// Script must be set before AddRunner, which takes the tick group from it, and the seed before
	// PreRunScript, which may already draw from it.
	Runner->Script = Script;
	Runner->Rnd.SetSeed(Seed);
	Script->PreRunScript(*Runner);
	AddRunner(Runner);
	return Runner;
}

TSharedPtr<FCommandScriptRunner> ACommandScriptManager::SubRunScript(ACommandScriptManager* Manager, UCommandScript* Script, FCommandScriptRunner& Parent, int32 First, int32 Second)
{
	// Second + 1 must still be a token, because the child stops only after reading one above
	// Second: in a program of 10 tokens Second is at most 8.
	if (!IsValid(Manager) || Script == nullptr || !Parent.Data.IsValid() || First < 0 || First > Second || Second + 1 >= Parent.NumTokens())
	{
		return nullptr;
	}
	TSharedPtr<FCommandScriptRunner> Child = Script->CreateRunner(Parent.Context, Parent.Data, First, Second);
	if (!Child.IsValid())
	{
		return nullptr;
	}
	Child->Script = Script;
	// Its own stream, the same on every machine; the parent's draws stay untouched, so bullets
	// that hit on one machine only never shift the parent's pattern.
	FCommandScriptRnd Derived(Parent.Rnd.GetSeed() ^ (static_cast<uint32>(First) * 2654435761u) ^ (++Parent.NumChildren * 40503u));
	// One draw is thrown away so the child starts from a stepped seed, not the bare mix. With a
	// parent seed of 0 and First 0, the first two children mix to 40503 and 81006, so children
	// over one range still differ.
	Derived.GetFraction();
	Child->Rnd = Derived;
	Manager->AddRunner(Child);
	return Child;
}

ACommandScriptManager::FRunnerLoop::FRunnerLoop(ACommandScriptManager& InManager) : Manager(InManager)
{
	++Manager.RunnerLoopDepth;
}

ACommandScriptManager::FRunnerLoop::~FRunnerLoop()
{
	// A nested loop only brings the depth from 2 to 1 and must leave the list alone, since the
	// outer loop may still be inside a runner parked there.
	if (--Manager.RunnerLoopDepth == 0)
	{
		Manager.RetiredRunners.Reset();
	}
}

ACommandScriptManager::FGroup& ACommandScriptManager::FindOrAddGroup(int32 Group)
{
	if (FGroup* Found = Groups.Find(Group))
	{
		return *Found;
	}
	++GroupsSerial;
	return Groups.FindOrAdd(Group);
}

void ACommandScriptManager::AddRunner(const TSharedPtr<FCommandScriptRunner>& Runner)
{
	FindOrAddGroup(Runner->Script->GetTickGroup()).Runners.Add(Runner);
}

void ACommandScriptManager::RunNow(FCommandScriptRunner& Runner, float DeltaTime)
{
	StepRunner(Runner, DeltaTime);
}

void ACommandScriptManager::StepRunner(FCommandScriptRunner& Runner, float DeltaTime)
{
	// The serial test stops a runner that RunNow already ran from running again when the group's
	// loop reaches it. StepSerial starts at 1 and a fresh runner's serial is 0, so a new runner
	// can run even before the first tick.
	if (Runner.bRemoved || Runner.LastStepSerial == StepSerial || Runner.IsScriptDone() || Runner.Script == nullptr)
	{
		return;
	}
	Runner.LastStepSerial = StepSerial;
	// A wait of 0.05 s in steps of 0.02 s goes to 0.03, 0.01 and -0.01, so commands run again in
	// the third step. The negative rest stays in WaitTime.
	if (Runner.WaitTime > 0.f)
	{
		Runner.WaitTime -= DeltaTime;
		if (Runner.WaitTime > 0.f)
		{
			return;
		}
	}
	UCommandScript* Script = Runner.Script;
	// Paused is asked only once the wait is over. Wait puts the runner off to the next step, while
	// None and Continue both let its commands run.
	const ECommandScriptStatus Pause = Script->Paused(Runner);
	if (Pause == ECommandScriptStatus::Finished)
	{
		Runner.FinishScript();
		return;
	}
	if (Pause == ECommandScriptStatus::Wait)
	{
		return;
	}
	Runner.TokensRead = 0;
	while (Runner.HasCommandsLeft())
	{
		const ECommandScriptStatus Status = Script->ProcessToken(DeltaTime, Runner);
		// The count is checked after each command, so one command may overshoot the limit before
		// the script is ended. A fault the command raised itself keeps its own reason.
		if (!Runner.HasFault() && Runner.TokensRead > MaxTokensPerStep)
		{
			Runner.Fault(FString::Printf(TEXT("read more than %d tokens in one step without waiting"), MaxTokensPerStep));
		}
		if (Runner.HasFault())
		{
			// Fault has also marked the script done, so later steps return early and this warning
			// is not repeated.
			ReportFault(Runner);
			break;
		}
		if (Status == ECommandScriptStatus::Finished)
		{
			Runner.FinishScript();
			break;
		}
		if (Status == ECommandScriptStatus::Wait)
		{
			break;
		}
	}
}

void ACommandScriptManager::ReportFault(const FCommandScriptRunner& Runner) const
{
	UE_LOG(LogCommandScript, Warning, TEXT("Command script %s ended: %s"), Runner.Data.IsValid() ? *Runner.Data->ScriptName : TEXT("?"),
		*Runner.GetFaultReason());
}

void ACommandScriptManager::TickOnce(int32 Group, float DeltaTime, bool bFirstSubStep, bool bLastSubStep)
{
	FGroup* Found = &FindOrAddGroup(Group);
	++Found->NumTicks;
	++StepSerial;
	const FRunnerLoop Loop(*this);
	// Runners started while this runs are appended and run in the same step; the group is looked
	// up again whenever the lists changed shape, since a start may add another group.
	uint32 FoundSerial = GroupsSerial;
	for (int32 Index = 0;; ++Index)
	{
		if (FoundSerial != GroupsSerial)
		{
			Found = Groups.Find(Group);
			FoundSerial = GroupsSerial;
		}
		if (!Found || Index >= Found->Runners.Num())
		{
			break;
		}
		// Most runners wait most frames: their step runs no script code, so it needs no hold on them.
		if (StepWaitingRunner(*Found->Runners[Index], DeltaTime))
		{
			continue;
		}
		// The reference is to the runner itself, which stays put when a started script makes the
		// array of pointers grow.
		StepRunner(*Found->Runners[Index], DeltaTime);
	}
}

bool ACommandScriptManager::StepWaitingRunner(FCommandScriptRunner& Runner, float DeltaTime) const
{
	if (Runner.bRemoved || Runner.LastStepSerial == StepSerial || Runner.WaitTime <= 0.f || Runner.IsScriptDone() || Runner.Script == nullptr)
	{
		return false;
	}
	// The rest is worked out in a local: if the wait ends in this step, StepRunner subtracts
	// DeltaTime itself, and storing it here would count the time twice.
	const float Left = Runner.WaitTime - DeltaTime;
	if (Left <= 0.f)
	{
		return false;
	}
	// As StepRunner does for a runner that goes on waiting.
	Runner.LastStepSerial = StepSerial;
	Runner.WaitTime = Left;
	return true;
}

void ACommandScriptManager::EndTickOnce(int32 Group, float Delta)
{
	FGroup* Found = &FindOrAddGroup(Group);
	++Found->NumEndTicks;
	bool bAnyRemoved = false;
	const FRunnerLoop Loop(*this);
	uint32 FoundSerial = GroupsSerial;
	for (int32 Index = 0;; ++Index)
	{
		if (FoundSerial != GroupsSerial)
		{
			Found = Groups.Find(Group);
			FoundSerial = GroupsSerial;
		}
		if (!Found || Index >= Found->Runners.Num())
		{
			break;
		}
		FCommandScriptRunner& Runner = *Found->Runners[Index];
		// EndFrame is asked of waiting and finished runners too, so a script whose commands are
		// done can keep its runner listed.
		if (Runner.Script == nullptr || Runner.Script->EndFrame(Runner) == ECommandScriptStatus::Finished)
		{
			// Runners are only marked here and removed after the loop, so the indices hold while
			// EndFrame code runs.
			Runner.bRemoved = true;
			bAnyRemoved = true;
		}
	}
	if (FoundSerial != GroupsSerial)
	{
		Found = Groups.Find(Group);
	}
	if (Found && bAnyRemoved)
	{
		// Inside an outer loop (an end of step started by a script) the runners removed may be
		// the outer loop's current one.
		const bool bNested = RunnerLoopDepth > 1;
		// RemoveAll keeps the order of those that stay, so they go on running in the order they
		// were added. The depth includes this loop itself, hence more than 1 means nested.
		Found->Runners.RemoveAll([this, bNested](const TSharedPtr<FCommandScriptRunner>& Runner) {
			if (Runner->bRemoved && bNested)
			{
				RetiredRunners.Add(Runner);
			}
			return Runner->bRemoved;
		});
	}
}

int32 ACommandScriptManager::GetNumTicks(int32 Group) const
{
	// A plain lookup: asking about an unknown group gives 0 and, unlike FindOrAddGroup, does not
	// create it.
	const FGroup* Found = Groups.Find(Group);
	return Found ? Found->NumTicks : 0;
}

int32 ACommandScriptManager::GetNumEndTicks(int32 Group) const
{
	const FGroup* Found = Groups.Find(Group);
	return Found ? Found->NumEndTicks : 0;
}

int32 ACommandScriptManager::GetNumRunners(int32 Group) const
{
	const FGroup* Found = Groups.Find(Group);
	return Found ? Found->Runners.Num() : 0;
}
