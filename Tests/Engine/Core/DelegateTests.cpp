/*
 * Checks single and multicast delegates: binding, payloads, execution, removal and what happens
 * when a bound object dies. Minimal UObject and TWeakObjectPtr types stand in for the engine's; an
 * object counts as alive while its address is in a global set, which lets a test end its life
 * without destroying it. Multicast tests pass a log array through the broadcast, so the order of
 * the entries shows which bindings ran and when. The last groups change the binding list from
 * inside a running broadcast.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <set>

// Core leaves UObject and TWeakObjectPtr to CoreUObject; this test stands in minimal ones
// whose objects die when a test says so.
namespace
{
// Filled by FFakeObject's constructor and cleared by its destructor or Kill.
std::set<const void*> GLiveObjects;
}

class UObject
{
public:
	virtual ~UObject() = default;
};

template <class T>
struct TWeakObjectPtr
{
	TWeakObjectPtr(T* InObject)
		: Object(InObject)
	{
	}
	T* Get() const { return IsValid() ? Object : nullptr; }
	// Looks up the address without dereferencing it, so it may be asked after the object has been
	// destroyed.
	bool IsValid() const { return GLiveObjects.count(Object) > 0; }
	T* Object;
};

namespace
{
DECLARE_DELEGATE_RetVal_TwoParams(int32, FCombine, int32, int32);
DECLARE_DELEGATE_OneParam(FOnText, const FString&);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnStep, TArray<FString>&);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnThree, int32, const FString&, float);

struct FFakeObject : public UObject
{
	FFakeObject() { GLiveObjects.insert(this); }
	~FFakeObject() { GLiveObjects.erase(this); }
	// Ends the object's life only for weak pointers; its memory stays valid. The destructor's
	// later erase then finds nothing and does no harm.
	void Kill() { GLiveObjects.erase(this); }

	void Record(TArray<FString>& Log) { Log.Add(TEXT("object")); }
	int32 Sum(int32 A, int32 B) const { return A + B + Bias; }
	// A nonzero offset shows that Sum ran on the bound object: Sum(1, 2) gives 1 + 2 + 100 = 103.
	int32 Bias = 100;
};

struct FShared : public TSharedFromThis<FShared>
{
	void Record(TArray<FString>& Log) { Log.Add(Tag); }
	void RecordWithPayload(TArray<FString>& Log, int32 Payload) { Log.Add(FString::Printf(TEXT("%s%d"), *Tag, Payload)); }
	FString Tag = TEXT("shared");
};

int32 Multiply(int32 A, int32 B)
{
	return A * B;
}
}

TEST(DelegateTests, SingleDelegateBindings)
{
	FCombine Combine;
	EXPECT_FALSE(Combine.IsBound());
	Combine.BindStatic(&Multiply);
	EXPECT_EQ(Combine.Execute(3, 4), 12);
	Combine.BindLambda([](int32 A, int32 B) { return A - B; });
	EXPECT_EQ(Combine.Execute(3, 4), -1);

	FFakeObject Object;
	Combine.BindRaw(&Object, &FFakeObject::Sum);
	EXPECT_TRUE(Combine.IsBoundToObject(&Object));
	EXPECT_EQ(Combine.Execute(1, 2), 103);
	Combine = FCombine::CreateUObject(&Object, &FFakeObject::Sum);
	EXPECT_EQ(Combine.Execute(1, 1), 102);
	Combine.Unbind();
	EXPECT_FALSE(Combine.IsBound());
	Combine.BindRaw(&Object, &FFakeObject::Sum);
	// A raw binding does not report its target as a UObject, even though FFakeObject derives from
	// it.
	EXPECT_EQ(Combine.GetUObject(), nullptr);

	// Payload values follow the call's own parameters.
	FOnText OnText;
	FString Seen;
	// The 9 is stored in the binding and arrives as Extra, after the Text given at the call.
	OnText.BindLambda([&Seen](const FString& Text, int32 Extra) { Seen = FString::Printf(TEXT("%s/%d"), *Text, Extra); }, 9);
	EXPECT_TRUE(OnText.ExecuteIfBound(TEXT("hi")));
	EXPECT_TRUE(Seen.Equals(TEXT("hi/9")));
	OnText.Unbind();
	EXPECT_FALSE(OnText.ExecuteIfBound(TEXT("ignored")));
}

TEST(DelegateTests, WeakBindingsGoDeadWithTheirObject)
{
	FCombine ByObject;
	FOnText ByWeakLambda;
	{
		FFakeObject Object;
		ByObject.BindUObject(&Object, &FFakeObject::Sum);
		// The object only guards the lambda's lifetime; it is not passed to the lambda as an
		// argument.
		ByWeakLambda.BindWeakLambda(&Object, [](const FString&) {});
		EXPECT_TRUE(ByObject.IsBound());
		EXPECT_TRUE(ByWeakLambda.IsBound());
		EXPECT_EQ(ByObject.GetUObject(), &Object);
		EXPECT_EQ(ByWeakLambda.GetUObject(), &Object);
	}
	EXPECT_FALSE(ByObject.IsBound());
	EXPECT_EQ(ByObject.GetUObject(), nullptr);
	EXPECT_FALSE(ByWeakLambda.ExecuteIfBound(TEXT("late")));

	FOnStep OnStep;
	{
		TSharedRef<FShared> Shared = MakeShared<FShared>();
		// The binding holds only a weak reference. A strong one would keep the object alive past
		// the scope and the log below would not be empty.
		OnStep.AddSP(Shared, &FShared::Record);
		EXPECT_TRUE(OnStep.IsBoundToObject(&Shared.Get()));
	}
	TArray<FString> Log;
	OnStep.Broadcast(Log);
	EXPECT_TRUE(Log.IsEmpty());
}

TEST(DelegateTests, BroadcastRunsNewestBindingFirst)
{
	FOnStep OnStep;
	FFakeObject Object;
	TSharedRef<FShared> Shared = MakeShared<FShared>();
	OnStep.AddLambda([](TArray<FString>& Log) { Log.Add(TEXT("first")); });
	OnStep.AddUObject(&Object, &FFakeObject::Record);
	// A plain pointer is enough here because FShared derives from TSharedFromThis, which leads
	// back to its shared owner.
	OnStep.AddSP(&Shared.Get(), &FShared::RecordWithPayload, 5);
	OnStep.AddLambda([](TArray<FString>& Log) { Log.Add(TEXT("last")); });

	TArray<FString> Log;
	OnStep.Broadcast(Log);
	ASSERT_EQ(Log.Num(), 4);
	EXPECT_TRUE(Log[0].Equals(TEXT("last")));
	EXPECT_TRUE(Log[1].Equals(TEXT("shared5")));
	EXPECT_TRUE(Log[2].Equals(TEXT("object")));
	EXPECT_TRUE(Log[3].Equals(TEXT("first")));

	// A dead object's binding is skipped; the rest still run.
	Object.Kill();
	Log.Reset();
	OnStep.Broadcast(Log);
	EXPECT_EQ(Log.Num(), 3);
	EXPECT_FALSE(Log.Contains(TEXT("object")));
}

TEST(DelegateTests, RemovalByHandleAndObject)
{
	FOnStep OnStep;
	FFakeObject Object;
	const FDelegateHandle A = OnStep.AddLambda([](TArray<FString>& Log) { Log.Add(TEXT("a")); });
	OnStep.AddRaw(&Object, &FFakeObject::Record);
	OnStep.AddRaw(&Object, &FFakeObject::Record);
	EXPECT_TRUE(A.IsValid());
	EXPECT_TRUE(OnStep.IsBoundToObject(&Object));
	// The same method was bound twice and counts as two bindings; both go, while the lambda behind
	// A stays.
	EXPECT_EQ(OnStep.RemoveAll(&Object), 2);
	EXPECT_FALSE(OnStep.IsBoundToObject(&Object));
	EXPECT_TRUE(OnStep.Remove(A));
	EXPECT_FALSE(OnStep.Remove(A));
	EXPECT_FALSE(OnStep.IsBound());

	// A delegate added to a multicast keeps its handle.
	FOnStep::FDelegate Single = FOnStep::FDelegate::CreateLambda([](TArray<FString>&) {});
	EXPECT_EQ(OnStep.Add(Single), Single.GetHandle());
	OnStep.Clear();
	EXPECT_FALSE(OnStep.IsBound());
	// A copy is reset, which clears this handle alone and touches no binding.
	FDelegateHandle Reset = A;
	Reset.Reset();
	EXPECT_FALSE(Reset.IsValid());
}

TEST(DelegateTests, ChangesDuringBroadcast)
{
	FOnStep OnStep;
	FDelegateHandle Victim;
	// Declared before the lambdas that capture it by reference; it gets its value only when
	// AddLambda returns, which is still before the broadcast reads it.
	FDelegateHandle Self;
	int32 AddedRuns = 0;

	Victim = OnStep.AddLambda([](TArray<FString>& Log) { Log.Add(TEXT("victim")); });
	OnStep.AddLambda([&](TArray<FString>& Log) {
		Log.Add(TEXT("remover"));
		OnStep.Remove(Victim);
		// Runs again in each broadcast, so every pass adds one more counter binding.
		OnStep.AddLambda([&AddedRuns](TArray<FString>&) { ++AddedRuns; });
	});
	Self = OnStep.AddLambda([&](TArray<FString>& Log) {
		Log.Add(TEXT("self"));
		OnStep.Remove(Self);
	});

	TArray<FString> Log;
	OnStep.Broadcast(Log);
	// Newest first: self removes itself (it still finishes), the remover drops the victim
	// before it runs, and the binding added meanwhile waits for the next broadcast.
	ASSERT_EQ(Log.Num(), 2);
	EXPECT_TRUE(Log[0].Equals(TEXT("self")));
	EXPECT_TRUE(Log[1].Equals(TEXT("remover")));
	EXPECT_EQ(AddedRuns, 0);

	Log.Reset();
	OnStep.Broadcast(Log);
	// The binding from the first broadcast runs now; the one the remover adds during this pass has
	// to wait, so the count is 1 and not 2.
	EXPECT_EQ(AddedRuns, 1);
	ASSERT_EQ(Log.Num(), 1);
	EXPECT_TRUE(Log[0].Equals(TEXT("remover")));
}

TEST(DelegateTests, ClearDuringBroadcastStopsTheRest)
{
	FOnThree OnThree;
	int32 Runs = 0;
	// Bound first and therefore due last, so it is the one that Clear must keep from running.
	OnThree.AddLambda([&Runs](int32, const FString&, float) { ++Runs; });
	OnThree.AddLambda([&](int32 I, const FString& S, float F) {
		++Runs;
		EXPECT_EQ(I, 1);
		EXPECT_TRUE(S.Equals(TEXT("s")));
		EXPECT_FLOAT_EQ(F, 2.0f);
		OnThree.Clear();
	});
	// The newer lambda runs, counts 1 and clears the list while it is executing; it must still
	// finish normally.
	OnThree.Broadcast(1, TEXT("s"), 2.0f);
	EXPECT_EQ(Runs, 1);
	EXPECT_FALSE(OnThree.IsBound());
}

TEST(DelegateDeathTest, ExecutingAnUnboundDelegateAborts)
{
	FCombine Combine;
	// Execute has a result to return and demands a binding; the text is matched against the error
	// output of the child process. ExecuteIfBound returns false in the same situation.
	EXPECT_DEATH(Combine.Execute(1, 2), "unbound delegate");
}
