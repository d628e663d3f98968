/*
 * Bodies for the reflected test types. Handlers append to Calls and setters store into plain
 * fields, so a test can see which function ran, in what order and with what arguments.
 */
#include "ReflectionTestTypes.h"

int32 UTestBase::AddNumbers(int32 A, int32 B)
{
	return A + B;
}

void UTestBase::BaseHandler(int32 Count, const FString& Label)
{
	Calls.Add(FString::Printf(TEXT("Base:%d:%s"), Count, *Label));
}

UTestThing::UTestThing()
{
	Component = CreateDefaultSubobject<UTestBase>(TEXT("Component"));
}

void UTestThing::OnHit_Implementation(const FVector& Where, TArray<int32>& OutList)
{
	OutList.Add((int32)Where.X);
}

bool UTestThing::ServerSetHealth_Validate(int32 Value)
{
	return bValidateResult;
}

void UTestThing::ServerSetHealth_Implementation(int32 Value)
{
	LastHealthSet = Value;
}

void UTestThing::SetLabel(const FString& NewLabel, ETestColor NewColor, bool bLoud)
{
	LastLabel = NewLabel + (bLoud ? TEXT("!") : TEXT(""));
	Color = NewColor;
}

void UTestThing::Handler(int32 Count, const FString& Label)
{
	Calls.Add(FString::Printf(TEXT("Thing:%d:%s"), Count, *Label));
}

void UTestThing::RemovingHandler(int32 Count, const FString& Label)
{
	Calls.Add(TEXT("Removing"));
	// When this handler is itself bound to OnSignal, both changes hit the binding list in the
	// middle of its own broadcast: one entry goes and, with a Peer set, another arrives.
	OnSignal.RemoveDynamic(this, &UTestThing::Handler);
	if (Peer)
	{
		OnSignal.AddDynamic(Peer, &UTestBase::BaseHandler);
	}
}

UTestWithInitializer::UTestWithInitializer(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	Sub = ObjectInitializer.CreateDefaultSubobject<UTestBase>(this, TEXT("Sub"));
}
