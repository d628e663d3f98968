#include "ReflectionTestTypes.h"

#include "UObject/NativeTypeRegistration.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

TEST(DynamicDelegates, MulticastRunsBindingsInTheOrderAdded)
{
	UTestThing* Owner = NewObject<UTestThing>();
	UTestBase* Listener = NewObject<UTestBase>();
	Owner->OnSignal.AddDynamic(Owner, &UTestThing::Handler);
	Owner->OnSignal.AddDynamic(Listener, &UTestBase::BaseHandler);
	Owner->OnSignal.AddUniqueDynamic(Owner, &UTestThing::Handler);
	EXPECT_TRUE(Owner->OnSignal.IsBound());
	EXPECT_TRUE(Owner->OnSignal.IsAlreadyBound(Listener, &UTestBase::BaseHandler));
	EXPECT_FALSE(Owner->OnSignal.IsAlreadyBound(Owner, &UTestThing::RemovingHandler));

	Owner->OnSignal.Broadcast(3, TEXT("go"));
	ASSERT_EQ(Owner->Calls.Num(), 1);
	EXPECT_EQ(Owner->Calls[0], FString(TEXT("Thing:3:go")));
	ASSERT_EQ(Listener->Calls.Num(), 1);
	EXPECT_EQ(Listener->Calls[0], FString(TEXT("Base:3:go")));
	EXPECT_EQ(Owner->OnSignal.GetInvocationList()[0].GetFunctionName(), FName(TEXT("Handler")));

	Owner->OnSignal.RemoveDynamic(Listener, &UTestBase::BaseHandler);
	Owner->OnSignal.Broadcast(4, TEXT("again"));
	EXPECT_EQ(Listener->Calls.Num(), 1);
	Owner->OnSignal.RemoveAll(Owner);
	EXPECT_FALSE(Owner->OnSignal.IsBound());
}

TEST(DynamicDelegates, HandlersMayChangeBindingsDuringBroadcast)
{
	UTestThing* Owner = NewObject<UTestThing>();
	UTestThing* Peer = NewObject<UTestThing>();
	Owner->Peer = Peer;
	Owner->OnSignal.AddDynamic(Owner, &UTestThing::RemovingHandler);
	Owner->OnSignal.AddDynamic(Owner, &UTestThing::Handler);
	Owner->OnSignal.Broadcast(1, TEXT("a"));
	// The broadcast ran over the list as it was; the change shows from the next broadcast on.
	EXPECT_EQ(Owner->Calls.Num(), 2);
	EXPECT_EQ(Peer->Calls.Num(), 0);
	EXPECT_FALSE(Owner->OnSignal.IsAlreadyBound(Owner, &UTestThing::Handler));
	Owner->OnSignal.Broadcast(2, TEXT("b"));
	EXPECT_EQ(Peer->Calls.Num(), 1);

	// A lone binding that adds another: the new one waits for the next broadcast too, and a lone
	// binding whose object is gone is skipped.
	UTestThing* Lone = NewObject<UTestThing>();
	UTestThing* Joiner = NewObject<UTestThing>();
	Lone->Peer = Joiner;
	Lone->OnSignal.AddDynamic(Lone, &UTestThing::RemovingHandler);
	Lone->OnSignal.Broadcast(3, TEXT("c"));
	EXPECT_EQ(Lone->Calls.Num(), 1);
	EXPECT_EQ(Joiner->Calls.Num(), 0);
	Lone->OnSignal.Broadcast(4, TEXT("d"));
	EXPECT_EQ(Joiner->Calls.Num(), 1);
	UTestBase* Gone = NewObject<UTestBase>();
	Joiner->OnSignal.AddDynamic(Gone, &UTestBase::BaseHandler);
	Gone->MarkAsGarbage();
	Joiner->OnSignal.Broadcast(5, TEXT("e"));
	EXPECT_EQ(Gone->Calls.Num(), 0);
}

TEST(DynamicDelegates, BindingsOfDestroyedObjectsAreSkipped)
{
	UTestThing* Owner = NewObject<UTestThing>();
	Owner->AddToRoot();
	UTestBase* Gone = NewObject<UTestBase>();
	UTestBase* Stays = NewObject<UTestBase>();
	Stays->AddToRoot();
	Owner->OnSignal.AddDynamic(Gone, &UTestBase::BaseHandler);
	Owner->OnSignal.AddDynamic(Stays, &UTestBase::BaseHandler);
	Gone->MarkAsGarbage();
	Owner->OnSignal.Broadcast(5, TEXT("x"));
	EXPECT_EQ(Gone->Calls.Num(), 0);
	CollectGarbage();
	Owner->OnSignal.Broadcast(6, TEXT("y"));
	EXPECT_EQ(Stays->Calls.Num(), 2);
	Owner->RemoveFromRoot();
	Stays->RemoveFromRoot();
}

// Dozens of components bind one owner event and go again at a level change: each binding
// stays unique, removal takes an object's own (one pending kill too) and no other, and the
// bindings of collected objects do not pile up.
TEST(DynamicDelegates, ManyBindingsStayUniqueAndThoseOfGoneObjectsAreDropped)
{
	UTestThing* Owner = NewObject<UTestThing>();
	Owner->AddToRoot();
	constexpr int32 Count = 40;
	TArray<UTestBase*> First;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		First.Add(NewObject<UTestBase>());
		Owner->OnSignal.AddUniqueDynamic(First.Last(), &UTestBase::BaseHandler);
		Owner->OnSignal.AddUniqueDynamic(First.Last(), &UTestBase::BaseHandler);
	}
	EXPECT_EQ(Owner->OnSignal.GetInvocationList().Num(), Count);
	Owner->OnSignal.RemoveAll(First[7]);
	First[8]->MarkAsGarbage();
	Owner->OnSignal.RemoveAll(First[8]);
	EXPECT_EQ(Owner->OnSignal.GetInvocationList().Num(), Count - 2);
	EXPECT_FALSE(Owner->OnSignal.IsAlreadyBound(First[7], &UTestBase::BaseHandler));
	EXPECT_TRUE(Owner->OnSignal.IsAlreadyBound(First[9], &UTestBase::BaseHandler));

	CollectGarbage();
	TArray<UTestBase*> Second;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Second.Add(NewObject<UTestBase>());
		Second.Last()->AddToRoot();
		Owner->OnSignal.AddUniqueDynamic(Second.Last(), &UTestBase::BaseHandler);
	}
	EXPECT_LE(Owner->OnSignal.GetInvocationList().Num(), 2 * Count) << "gone bindings are dropped as the list grows";
	Owner->OnSignal.Broadcast(1, TEXT("z"));
	for (UTestBase* Listener : Second)
	{
		EXPECT_EQ(Listener->Calls.Num(), 1);
		Listener->RemoveFromRoot();
	}
	Owner->RemoveFromRoot();
}

TEST(DynamicDelegates, SingleDelegateReturnsTheFunctionsResult)
{
	UTestThing* Thing = NewObject<UTestThing>();
	FTestDoubler Doubler;
	EXPECT_FALSE(Doubler.IsBound());
	EXPECT_EQ(Doubler.Execute(4), 0);
	Doubler.BindDynamic(Thing, &UTestThing::Double);
	EXPECT_TRUE(Doubler.IsBound());
	EXPECT_EQ(Doubler.GetUObject(), Thing);
	EXPECT_EQ(Doubler.GetFunctionName(), FName(TEXT("Double")));
	EXPECT_EQ(Doubler.Execute(21), 42);

	// A function whose parameters do not fit the delegate is not called.
	FTestDoubler Wrong;
	Wrong.BindUFunction(Thing, TEXT("AddNumbers"));
	EXPECT_EQ(Wrong.Execute(21), 0);
	Doubler.Unbind();
	EXPECT_FALSE(Doubler.IsBound());

	UFunction* Signature = CastField<FMulticastDelegateProperty>(FindFProperty<FProperty>(UTestThing::StaticClass(), TEXT("OnSignal")))->GetSignatureFunction();
	ASSERT_NE(Signature, nullptr);
	EXPECT_EQ(Signature->GetName(), FString(TEXT("OnTestSignal__DelegateSignature")));
	EXPECT_TRUE(Signature->IsSignatureCompatibleWith(UTestThing::StaticClass()->FindFunctionByName(TEXT("Handler"))));
	EXPECT_FALSE(Signature->IsSignatureCompatibleWith(UTestThing::StaticClass()->FindFunctionByName(TEXT("AddNumbers"))));
}

DECLARE_DYNAMIC_DELEGATE_TwoParams(FTestSingleSignal, int32, Count, const FString&, Label);
DECLARE_DYNAMIC_DELEGATE_TwoParams(FTestSwappedSignal, const FString&, Label, int32, Count);
DECLARE_DYNAMIC_DELEGATE_TwoParams(FTestNarrowSignal, int16, Count, const FString&, Label);
DECLARE_DYNAMIC_DELEGATE_RetVal_TwoParams(int32, FTestAskingSignal, int32, Count, const FString&, Label);

// A function that fitted one delegate's call is checked afresh against calls of other signatures
// (other argument types or order, a result the function does not give are refused), and calls of
// the first still fit between and after them.
TEST(DynamicDelegates, CallsOfAnotherSignatureAreCheckedAfresh)
{
	UTestThing* Thing = NewObject<UTestThing>();
	FTestSingleSignal Fitting;
	FTestSwappedSignal Swapped;
	FTestNarrowSignal Narrow;
	FTestAskingSignal Asking;
	Fitting.BindUFunction(Thing, TEXT("Handler"));
	Swapped.BindUFunction(Thing, TEXT("Handler"));
	Narrow.BindUFunction(Thing, TEXT("Handler"));
	Asking.BindUFunction(Thing, TEXT("Handler"));
	for (int32 Round = 0; Round < 2; ++Round)
	{
		Fitting.Execute(1, TEXT("a"));
		Swapped.Execute(TEXT("b"), 2);
		Fitting.Execute(3, TEXT("c"));
		Narrow.Execute(4, TEXT("d"));
		EXPECT_EQ(Asking.Execute(5, TEXT("e")), 0);
		Fitting.Execute(6, TEXT("f"));
	}
	EXPECT_EQ(Thing->Calls, TArray<FString>({TEXT("Thing:1:a"), TEXT("Thing:3:c"), TEXT("Thing:6:f"), TEXT("Thing:1:a"), TEXT("Thing:3:c"), TEXT("Thing:6:f")}));
}

DECLARE_DYNAMIC_DELEGATE(FTestLateSignal);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTestLateBroadcast);

// Bindings keep the function they found; a function a class gains after the binding was made
// (a class linked late) is still found, by a single and a multicast binding alike.
TEST(DynamicDelegates, AFunctionAddedAfterBindingIsFound)
{
	static int32 Calls = 0;
	UTestThing* Thing = NewObject<UTestThing>();
	FTestLateSignal Single;
	Single.BindUFunction(Thing, TEXT("LateHandler"));
	FTestLateBroadcast Multi;
	FScriptDelegate Binding;
	Binding.BindUFunction(Thing, TEXT("LateHandler"));
	Multi.Add(Binding);
	Single.Execute();
	Multi.Broadcast();
	EXPECT_EQ(Calls, 0);

	UE::CoreUObject::Private::MakeFunction(UTestThing::StaticClass(), TEXT("LateHandler"), FUNC_Native, [](UObject*, void*) { ++Calls; }, 0, 1, {});
	Single.Execute();
	Multi.Broadcast();
	EXPECT_EQ(Calls, 2);
	Multi.Broadcast();
	EXPECT_EQ(Calls, 3);
}

// A binding that calls its C++ function straight still gives way to a script override set or
// cleared after it was made.
TEST(DynamicDelegates, AScriptOverrideSetAfterBindingRunsInstead)
{
	UTestThing* Thing = NewObject<UTestThing>();
	Thing->OnSignal.AddDynamic(Thing, &UTestThing::Handler);
	Thing->OnSignal.Broadcast(1, TEXT("native"));
	int32 Overridden = 0;
	UTestThing::StaticClass()->SetScriptOverride(TEXT("Handler"), [&Overridden](UObject*, void*) { ++Overridden; });
	Thing->OnSignal.Broadcast(2, TEXT("script"));
	UTestThing::StaticClass()->ClearScriptOverride(TEXT("Handler"));
	Thing->OnSignal.Broadcast(3, TEXT("native again"));
	EXPECT_EQ(Overridden, 1);
	ASSERT_EQ(Thing->Calls.Num(), 2);
	EXPECT_EQ(Thing->Calls[1], FString(TEXT("Thing:3:native again")));
}

// Many objects going at once leave the list as removing each in turn would: every binding of
// theirs (a pending-kill one's too) gone, every other binding kept in its order.
TEST(DynamicDelegates, RemovingManyObjectsAtOnceEqualsRemovingEachInTurn)
{
	UTestThing* Owner = NewObject<UTestThing>();
	UTestThing* Other = NewObject<UTestThing>();
	TArray<UTestBase*> Listeners;
	for (int32 Index = 0; Index < 6; ++Index)
	{
		Listeners.Add(NewObject<UTestBase>());
	}
	for (FMulticastScriptDelegate* Signal : {static_cast<FMulticastScriptDelegate*>(&Owner->OnSignal), static_cast<FMulticastScriptDelegate*>(&Other->OnSignal)})
	{
		for (int32 Index = 0; Index < Listeners.Num(); ++Index)
		{
			FScriptDelegate Binding;
			Binding.BindUFunction(Listeners[Index], TEXT("BaseHandler"));
			Signal->Add(Binding);
			Binding.BindUFunction(Listeners[(Index + 3) % Listeners.Num()], TEXT("Handler"));
			Signal->Add(Binding);
		}
	}
	Listeners[4]->MarkAsGarbage();
	const TArray<const UObject*> Going = {Listeners[0], Listeners[2], Listeners[4], nullptr, Listeners[5]};
	for (const UObject* Object : Going)
	{
		Other->OnSignal.RemoveAll(Object);
	}
	Owner->OnSignal.RemoveAllOf(Going);
	ASSERT_EQ(Owner->OnSignal.GetInvocationList().Num(), 4);
	EXPECT_TRUE(Owner->OnSignal.GetInvocationList() == Other->OnSignal.GetInvocationList());
	for (const FScriptDelegate& Binding : Owner->OnSignal.GetInvocationList())
	{
		EXPECT_TRUE(Binding.IsBoundToObjectEvenIfUnreachable(Listeners[1]) || Binding.IsBoundToObjectEvenIfUnreachable(Listeners[3]));
	}
}
