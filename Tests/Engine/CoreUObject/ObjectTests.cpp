/*
 * Exercises the object system through its public calls: names and paths, class queries,
 * construction from defaults and templates, interfaces, weak pointers, garbage collection, script
 * overrides, calls by name and iteration. The tests work on one shared object table. A local
 * pointer does not keep an object through CollectGarbage, so a test that needs an object
 * afterwards roots it, or refers to it from a rooted one, and unroots it when done. Script
 * overrides belong to a class and not to an object, so a test that sets one also clears it. The
 * last test compares TObjectIterator with a plain table walk, using the templates declared before
 * it.
 */
#include "ReflectionTestTypes.h"

#include "Misc/OutputDevice.h"
#include "Private/ReflectionRegistry.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Package.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
	// Stands in for a log so that a test can count and read the messages a call wrote. Verbosity
	// and category are dropped, because the checks look at the text alone.
	class FCaptureOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(FString(V)); }
		TArray<FString> Lines;
	};
}

TEST(Objects, NamesOutersAndPaths)
{
	// A package of its own keeps fixed names such as Hero from clashing with objects made by other
	// tests.
	UPackage* Package = CreatePackage(TEXT("/Temp/ObjectsNames"));
	UTestThing* First = NewObject<UTestThing>(Package);
	UTestThing* Second = NewObject<UTestThing>(Package);
	EXPECT_NE(First->GetFName(), Second->GetFName());
	// An unnamed object gets a name built from its class name without the U prefix, then an
	// underscore and a suffix that keeps two such objects apart.
	EXPECT_TRUE(First->GetName().StartsWith(TEXT("TestThing_")));
	EXPECT_EQ(First->GetOuter(), Package);
	EXPECT_EQ(First->GetPathName(), FString(TEXT("/Temp/ObjectsNames.")) + First->GetName());
	EXPECT_EQ(First->GetOutermost(), Package);

	UTestThing* Named = NewObject<UTestThing>(Package, TEXT("Hero"));
	ASSERT_NE(Named, nullptr);
	EXPECT_EQ(Named->GetPathName(), FString(TEXT("/Temp/ObjectsNames.Hero")));
	// The separators differ by depth: a dot stands between the package and the object directly in
	// it, a colon before an object nested inside that one.
	EXPECT_EQ(Named->Component->GetPathName(), FString(TEXT("/Temp/ObjectsNames.Hero:Component")));
	EXPECT_EQ(Named->GetFullName(), FString(TEXT("TestThing /Temp/ObjectsNames.Hero")));
	// A name is unique inside its outer.
	EXPECT_EQ(NewObject<UTestBase>(Package, TEXT("Hero")), nullptr);

	// With an outer given, the bare name is enough. With a null outer, the string has to be the
	// full path.
	EXPECT_EQ(FindObject<UTestThing>(Package, TEXT("Hero")), Named);
	EXPECT_EQ(FindObject<UTestThing>(nullptr, TEXT("/Temp/ObjectsNames.Hero")), Named);
	EXPECT_EQ(FindObject<UTestBase>(nullptr, TEXT("/Temp/ObjectsNames.Hero:Component")), Named->Component);
	// An object does exist at this path, but it is not a UTestAbstract, so the typed look-up
	// answers null instead of returning it under the wrong type.
	EXPECT_EQ(FindObject<UTestAbstract>(nullptr, TEXT("/Temp/ObjectsNames.Hero")), nullptr);
	EXPECT_EQ(NewObject<UTestThing>()->GetOuter(), GetTransientPackage());
	EXPECT_EQ(First->GetTypedOuter<UPackage>(), Package);
	EXPECT_EQ(Named->Component->GetTypedOuter<UTestThing>(), Named);
}

// The inners of an outer follow creation, renames into and out of it and collection, and come
// in table order, nested ones among them: subobject instancing relies on that order.
TEST(Objects, InnersOfAnOuterFollowRenamesAndCollectionInTableOrder)
{
	UPackage* Package = CreatePackage(TEXT("/Temp/ObjectsInners"));
	UPackage* Elsewhere = CreatePackage(TEXT("/Temp/ObjectsInnersElsewhere"));
	UTestBase* First = NewObject<UTestBase>(Package, TEXT("First"));
	UTestBase* Moved = NewObject<UTestBase>(Elsewhere, TEXT("Moved"));
	UTestBase* Gone = NewObject<UTestBase>(Package, TEXT("Gone"));
	UTestBase* Nested = NewObject<UTestBase>(First, TEXT("Nested"));
	UTestBase* Last = NewObject<UTestBase>(Package, TEXT("Last"));
	// Gone is left out on purpose: it is the one object here that the collection below has to
	// remove. The others are rooted, since nothing else would hold them through it.
	const TArray<UObject*> Kept = {Package, Elsewhere, First, Moved, Nested, Last};
	for (UObject* Object : Kept)
	{
		Object->AddToRoot();
	}
	// The name stays the same and the outer changes, so this rename is purely a move from
	// Elsewhere into Package.
	Moved->Rename(TEXT("Moved"), Package);
	Gone->MarkAsGarbage();
	CollectGarbage();
	// Freed table slots can be taken again, so the order of creation does not tell the order of
	// indices. The expected lists are therefore sorted by index; the array is taken by value,
	// which lets the lambda sort it and hand it back.
	const auto SortedByIndex = [](TArray<UObject*> Objects) {
		Objects.Sort([](const UObject& A, const UObject& B) { return A.GetUniqueID() < B.GetUniqueID(); });
		return Objects;
	};
	TArray<UObject*> Direct;
	GetObjectsWithOuter(Package, Direct, false);
	// Nested is missing because its outer is First and this query does not descend. The query
	// below passes true and gets it as well, in its place by index.
	EXPECT_EQ(Direct, SortedByIndex({First, Moved, Last}));
	TArray<UObject*> All;
	GetObjectsWithOuter(Package, All, true);
	EXPECT_EQ(All, SortedByIndex({First, Moved, Nested, Last}));
	TArray<UObject*> Left;
	GetObjectsWithOuter(Elsewhere, Left, true);
	// Moved was the one object in Elsewhere, so the rename must have taken it off the old outer's
	// list as well as adding it to the new one. This has to be checked before Nested is moved
	// there.
	EXPECT_TRUE(Left.IsEmpty());
	Nested->Rename(TEXT("Nested"), Elsewhere);
	TArray<UObject*> Under;
	GetObjectsWithOuter(First, Under, false);
	EXPECT_TRUE(Under.IsEmpty());
	for (UObject* Object : Kept)
	{
		Object->RemoveFromRoot();
	}
}

TEST(Objects, AFreeNameIsTheBaseUntilAnObjectHoldsItEvenADestroyedOne)
{
	UPackage* Package = CreatePackage(TEXT("/Temp/ObjectsFreeNames"));
	const FName Base(TEXT("Tether"));
	// With nothing holding the name, the base comes back as it is, without a suffix.
	EXPECT_EQ(MakeFreeObjectName(Package, UTestBase::StaticClass(), Base), Base);
	UTestBase* First = NewObject<UTestBase>(Package, Base);
	ASSERT_NE(First, nullptr);
	First->MarkAsGarbage();
	// Not collected yet: the name is still held.
	const FName Next = MakeFreeObjectName(Package, UTestBase::StaticClass(), Base);
	EXPECT_NE(Next, Base);
	// The suggested name has to work in practice: NewObject answers null for a name that is taken,
	// as the Hero case shows.
	EXPECT_NE(NewObject<UTestBase>(Package, Next), nullptr);
}

TEST(Objects, ClassesAreFoundAndLoadedByPath)
{
	EXPECT_EQ(UTestThing::StaticClass()->GetPathName(), FString(TEXT("/Script/CoreUObjectTests.TestThing")));
	EXPECT_EQ(UObject::StaticClass()->GetPathName(), FString(TEXT("/Script/CoreUObject.Object")));
	EXPECT_EQ(UTestThing::StaticClass()->GetClassPathName().ToString(), FString(TEXT("/Script/CoreUObjectTests.TestThing")));
	EXPECT_EQ(LoadClass<UTestBase>(nullptr, TEXT("/Script/CoreUObjectTests.TestThing")), UTestThing::StaticClass());
	// The template argument is a bound on the result. TestBase exists, but it is the parent of
	// UTestThing and not a child, so the load gives null.
	EXPECT_EQ(LoadClass<UTestThing>(nullptr, TEXT("/Script/CoreUObjectTests.TestBase")), nullptr);
	EXPECT_EQ(LoadClass<UObject>(nullptr, TEXT("/Script/CoreUObjectTests.NoSuchClass")), nullptr);
	EXPECT_EQ(LoadObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTests.TestBase")), UTestBase::StaticClass());
	EXPECT_EQ(LoadClass<UTestBase>(NewObject<UTestThing>(), TEXT("/Script/CoreUObjectTests.TestThing")), UTestThing::StaticClass()) << "a full path ignores the outer";
	// The quoted form with the class name in front is accepted too, and the path inside the quotes
	// is what gets looked up.
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("Class'/Script/CoreUObjectTests.TestBase'")), UTestBase::StaticClass());
	EXPECT_EQ(UTestThing::StaticClass()->GetCppName(), FString(TEXT("UTestThing")));
}

TEST(Objects, ClassHierarchyAndCasts)
{
	UTestThing* Thing = NewObject<UTestThing>();
	// Held as a plain UObject so that the casts below must ask the object for its class at run
	// time and cannot be settled from the static type.
	UObject* AsObject = Thing;
	EXPECT_TRUE(Thing->IsA<UTestBase>());
	EXPECT_TRUE(Thing->IsA(UObject::StaticClass()));
	EXPECT_FALSE(Thing->IsA<UTestAbstract>());
	EXPECT_TRUE(UTestThing::StaticClass()->IsChildOf(UTestBase::StaticClass()));
	EXPECT_FALSE(UTestBase::StaticClass()->IsChildOf(UTestThing::StaticClass()));
	EXPECT_EQ(UTestThing::StaticClass()->GetSuperClass(), UTestBase::StaticClass());
	EXPECT_EQ(Cast<UTestBase>(AsObject), Thing);
	EXPECT_EQ(Cast<UTestAbstract>(AsObject), nullptr);
	EXPECT_EQ(Cast<UTestThing>((UObject*)nullptr), nullptr);
	// ExactCast wants the very class: the object is a UTestThing, so asking for its parent
	// UTestBase fails although Cast succeeds.
	EXPECT_EQ(ExactCast<UTestBase>(AsObject), nullptr);
	EXPECT_EQ(CastChecked<UTestThing>(AsObject), Thing);
	EXPECT_TRUE(IsValid(Thing));
	EXPECT_FALSE(IsValid(nullptr));
}

// The class query answers from each struct's chain of supers: for every pair of structs there
// are (native classes, script structs, content classes two deep), the same as walking up the chain.
TEST(Objects, AStructIsAChildOfExactlyTheStructsUpItsSuperChain)
{
	UClass* Content = UE::CoreUObject::Private::CreateContentClass(UTestThing::StaticClass(), GetTransientPackage(), TEXT("ChainThing_C"));
	ASSERT_NE(Content, nullptr);
	UClass* ContentOfContent = UE::CoreUObject::Private::CreateContentClass(Content, GetTransientPackage(), TEXT("ChainThingChild_C"));
	ASSERT_NE(ContentOfContent, nullptr);
	TArray<const UStruct*> Structs;
	for (TObjectIterator<UStruct> It; It; ++It)
	{
		Structs.Add(*It);
	}
	// Guards the loops below against passing with next to nothing to compare.
	ASSERT_GT(Structs.Num(), 20);
	ASSERT_TRUE(Structs.Contains(ContentOfContent));
	int32 Children = 0;
	for (const UStruct* Struct : Structs)
	{
		EXPECT_FALSE(Struct->IsChildOf(nullptr));
		for (const UStruct* Base : Structs)
		{
			bool bUpTheChain = false;
			// The walk starts at the struct itself, so a struct counts as its own child, and it
			// stops at the first match or at the end of the chain.
			for (const UStruct* Up = Struct; Up != nullptr && !bUpTheChain; Up = Up->GetSuperStruct())
			{
				bUpTheChain = Up == Base;
			}
			ASSERT_EQ(Struct->IsChildOf(Base), bUpTheChain) << *Struct->GetName() << " of " << *Base->GetName();
			Children += bUpTheChain ? 1 : 0;
		}
	}
	// The self-matches alone make Children equal to Structs.Num(), so a larger count shows that
	// real parent and child pairs were met too.
	EXPECT_GT(Children, Structs.Num()) << "some are children of structs other than themselves";
	// The static type is UObject and the class is passed as an argument, because a content class
	// has no C++ type to name.
	UObject* Thing = NewObject<UObject>(GetTransientPackage(), ContentOfContent);
	EXPECT_TRUE(Thing->IsA<UTestBase>());
	EXPECT_TRUE(Thing->IsA(Content));
	EXPECT_FALSE(NewObject<UTestThing>()->IsA(Content));
}

TEST(Objects, ClassDefaultObjectAndSubobjects)
{
	const UTestThing* Default = GetDefault<UTestThing>();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_EQ(Default->GetName(), FString(TEXT("Default__TestThing")));
	EXPECT_EQ(UTestThing::StaticClass()->GetDefaultObject(), Default);
	EXPECT_EQ(Default->Speed, 1.5f);
	// HasAnyFlags is satisfied by either of the two flags; it does not require both.
	EXPECT_TRUE(Default->Component->HasAnyFlags(RF_DefaultSubObject | RF_ArchetypeObject));

	UTestThing* Thing = NewObject<UTestThing>();
	ASSERT_NE(Thing->Component, nullptr);
	// An instance gets a component of its own. Were the default object's component shared,
	// changing it through one instance would change it for the others.
	EXPECT_NE(Thing->Component, Default->Component);
	EXPECT_EQ(Thing->Component->GetOuter(), Thing);
	EXPECT_TRUE(Thing->Component->IsDefaultSubobject());
	EXPECT_EQ(Thing->GetDefaultSubobjectByName(TEXT("Component")), Thing->Component);
	EXPECT_FALSE(Thing->HasAnyFlags(RF_ClassDefaultObject));

	UTestThingChild* Child = NewObject<UTestThingChild>();
	ASSERT_NE(Child, nullptr);
	EXPECT_EQ(Child->Component->GetOuter(), Child);

	UTestWithInitializer* WithInit = NewObject<UTestWithInitializer>();
	ASSERT_NE(WithInit->Sub, nullptr);
	EXPECT_EQ(WithInit->Sub->GetOuter(), WithInit);
	// An abstract class refuses to make instances, yet it still has a default object, as the next
	// line checks.
	EXPECT_EQ(NewObject<UTestAbstract>(), nullptr);
	EXPECT_NE(GetDefault<UTestAbstract>(), nullptr);
}

TEST(Objects, NewObjectFromTemplateCopiesValues)
{
	UTestThing* Template = NewObject<UTestThing>();
	Template->Speed = 4.f;
	Template->Numbers = {7};
	// The template is the last argument, so the name and flags before it are spelled out with
	// their neutral values. Speed then comes from the template (4) and not from the class default
	// (1.5).
	UTestThing* Copy = NewObject<UTestThing>(GetTransientPackage(), UTestThing::StaticClass(), NAME_None, RF_NoFlags, Template);
	EXPECT_EQ(Copy->Speed, 4.f);
	EXPECT_EQ(Copy->Numbers.Num(), 1);
	// Its own default subobject, not the template's.
	EXPECT_EQ(Copy->Component->GetOuter(), Copy);
}

TEST(Objects, NewObjectFromTemplateGetsItsOwnCopiesOfTheTemplatesListedParts)
{
	UTestBase* Outside = NewObject<UTestBase>();
	{
		// A list of outside objects only is copied as it stands.
		UTestThing* Template = NewObject<UTestThing>();
		// The null entry matters: copying has to keep the length and the gap, giving two entries
		// with the second still null.
		Template->Others = {Outside, nullptr};
		UTestThing* Copy = NewObject<UTestThing>(GetTransientPackage(), UTestThing::StaticClass(), NAME_None, RF_NoFlags, Template);
		ASSERT_EQ(Copy->Others.Num(), 2);
		EXPECT_EQ(Copy->Others[0], Outside);
		EXPECT_EQ(Copy->Others[1], nullptr);
	}
	{
		// A list holding one of the template's own parts: the copy lists its own part of that
		// name in its place, and the outside object once.
		UTestThing* Template = NewObject<UTestThing>();
		UTestBase* Part = NewObject<UTestBase>(Template, TEXT("ListedPart"));
		// A value that marks the part, so that the copy's part can be shown to come from this one
		// and not from the defaults.
		Part->Speed = 9.f;
		// Outside is listed twice. The copy's list goes from three entries to two: Outside, then
		// the copy's own ListedPart, with the second Outside folded into the first.
		Template->Others = {Outside, Part, Outside};
		UTestThing* Copy = NewObject<UTestThing>(GetTransientPackage(), UTestThing::StaticClass(), NAME_None, RF_NoFlags, Template);
		ASSERT_EQ(Copy->Others.Num(), 2);
		EXPECT_EQ(Copy->Others[0], Outside);
		ASSERT_NE(Copy->Others[1], nullptr);
		EXPECT_EQ(Copy->Others[1]->GetOuter(), Copy);
		EXPECT_EQ(Copy->Others[1]->GetFName(), FName(TEXT("ListedPart")));
		const UTestBase* OwnPart = Cast<UTestBase>(Copy->Others[1]);
		ASSERT_NE(OwnPart, nullptr);
		EXPECT_EQ(OwnPart->Speed, 9.f) << "made from the template's part";
		EXPECT_EQ(Template->Others.Num(), 3) << "the template keeps its list";
	}
}

TEST(Objects, InterfacesCastAndExecute)
{
	UTestThing* Thing = NewObject<UTestThing>();
	UTestBase* Plain = NewObject<UTestBase>();
	EXPECT_TRUE(Thing->Implements<UTestScorer>());
	EXPECT_FALSE(Plain->Implements<UTestScorer>());
	ITestScorer* Scorer = Cast<ITestScorer>(Thing);
	ASSERT_NE(Scorer, nullptr);
	// An interface base may sit at another address inside the object than the UObject base. Cast
	// must make the same pointer adjustment as the compiler's static_cast, and _getUObject must
	// lead back.
	EXPECT_EQ(Scorer, static_cast<ITestScorer*>(Thing));
	EXPECT_EQ(Cast<ITestScorer>(Plain), nullptr);
	EXPECT_EQ(Scorer->_getUObject(), Thing);
	EXPECT_EQ(ITestScorer::Execute_GetScore(Thing, TEXT("abc")), 30);
	// Executing the event on an object without the interface is not an error; it yields the zero
	// result.
	EXPECT_EQ(ITestScorer::Execute_GetScore(Plain, TEXT("abc")), 0);

	TScriptInterface<ITestScorer> Script(Thing);
	EXPECT_EQ(Script.GetObject(), Thing);
	EXPECT_EQ(Script.GetInterface(), Scorer);
	TScriptInterface<ITestScorer> None(Plain);
	EXPECT_FALSE((bool)None);
}

// A class remembers what it was asked about its interfaces: the answers stay those of its chain,
// asked again, from another thread, and after the dispatch version moved on.
TEST(Objects, InterfaceAnswersStayTrueWhenAskedAgain)
{
	// Besides a plain yes and no, the table asks about UTestBase, which is a parent of the class
	// but not an interface it implements, and about a null interface. Both must answer false.
	const struct
	{
		UClass* Class;
		UClass* Interface;
		bool bImplements;
	} Cases[] = {
		{UTestThing::StaticClass(), UTestScorer::StaticClass(), true},
		{UTestBase::StaticClass(), UTestScorer::StaticClass(), false},
		{UTestThing::StaticClass(), UTestBase::StaticClass(), false},
		{UTestThing::StaticClass(), nullptr, false},
	};
	for (int32 Round = 0; Round < 3; ++Round)
	{
		// Round 1 repeats the questions with nothing changed since round 0. Round 2 asks them
		// again after the dispatch version has moved, when remembered answers may no longer be
		// taken as current.
		if (Round == 2)
		{
			UClass::NoteDispatchChange();
		}
		for (const auto& Case : Cases)
		{
			EXPECT_EQ(Case.Class->ImplementsInterface(Case.Interface), Case.bImplements) << TCHAR_TO_UTF8(*Case.Class->GetName()) << " round " << Round;
			// Starts as the wrong answer, so the check passes only if the thread really wrote its
			// result.
			bool bOffThread = !Case.bImplements;
			// Joining at once keeps the captured locals alive while the thread uses them and
			// orders its write before the read below.
			std::thread([&] { bOffThread = Case.Class->ImplementsInterface(Case.Interface); }).join();
			EXPECT_EQ(bOffThread, Case.bImplements) << "off the game thread";
		}
	}
}

// A class whose interface events all run their native bodies hands out its native interface, so
// callers may skip the reflected call; a script override set on the class takes that back until
// it is cleared, and an object without the interface gets none.
TEST(Objects, NativeEventsAreHandedOutOnlyWhileNothingOverridesThem)
{
	UTestThing* Thing = NewObject<UTestThing>();
	UTestBase* Plain = NewObject<UTestBase>();
	UClass* Class = UTestThing::StaticClass();
	ITestScorer* Scorer = static_cast<ITestScorer*>(Thing);
	EXPECT_EQ(Class->GetNativeEventsInterfaceAddress(Thing, UTestScorer::StaticClass()), Scorer);
	EXPECT_EQ(UTestBase::StaticClass()->GetNativeEventsInterfaceAddress(Plain, UTestScorer::StaticClass()), nullptr);

	// The body is empty because the event is not called here; that an override exists is enough to
	// withhold the native interface.
	Class->SetScriptOverride(TEXT("GetScore"), [](UObject*, void*) {});
	EXPECT_EQ(Class->GetNativeEventsInterfaceAddress(Thing, UTestScorer::StaticClass()), nullptr);
	// Starts as the address the thread must not return, so a null afterwards can only have come
	// from the call.
	void* OffThread = Scorer;
	std::thread([&] { OffThread = Class->GetNativeEventsInterfaceAddress(Thing, UTestScorer::StaticClass()); }).join();
	EXPECT_EQ(OffThread, nullptr) << "off the game thread";
	Class->ClearScriptOverride(TEXT("GetScore"));
	EXPECT_EQ(Class->GetNativeEventsInterfaceAddress(Thing, UTestScorer::StaticClass()), Scorer);
}

TEST(Objects, WeakPointersTurnInvalidWhenTheObjectIsDestroyed)
{
	UTestBase* A = NewObject<UTestBase>();
	UTestBase* B = NewObject<UTestBase>();
	TWeakObjectPtr<UTestBase> WeakA(A);
	TWeakObjectPtr<UTestBase> WeakB(B);
	TWeakObjectPtr<UTestBase> Empty;
	EXPECT_TRUE(WeakA.IsValid());
	EXPECT_EQ(WeakA.Get(), A);
	EXPECT_FALSE(WeakA == WeakB);
	// Stale means that it once pointed at an object which is gone. A weak pointer that was never
	// set is invalid but not stale.
	EXPECT_FALSE(Empty.IsStale());

	A->MarkAsGarbage();
	EXPECT_FALSE(WeakA.IsValid());
	// Between marking and collection the object still exists: the plain Get hides it, while
	// passing true still reaches it. After CollectGarbage both give null.
	EXPECT_EQ(WeakA.Get(true), A);
	B->MarkAsGarbage();
	CollectGarbage();
	EXPECT_FALSE(WeakA.IsValid());
	EXPECT_EQ(WeakA.Get(true), nullptr);
	EXPECT_TRUE(WeakA.IsStale());
	// Two invalid weak pointers are equal, whatever they pointed at.
	EXPECT_TRUE(WeakA == WeakB);
	EXPECT_TRUE(WeakA == Empty);

	// A reused slot does not revive an old weak pointer.
	UTestBase* Fresh = NewObject<UTestBase>();
	EXPECT_EQ(WeakA.Get(), nullptr);
	EXPECT_EQ(TWeakObjectPtr<UTestBase>(Fresh).Get(), Fresh);
}

// Collected objects' memory is handed to new objects of the same size: what the old ones held
// (members with and without initialisers, containers, references) is gone, weak pointers to the
// old ones stay invalid, and each new object is its own.
TEST(Objects, ObjectsMadeAfterACollectionStartAfresh)
{
	TArray<TWeakObjectPtr<UTestThing>> Old;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// The members are given values unlike the defaults, across plain values, an array element,
		// an enum, containers and references, so anything left over in reused memory would show up
		// below.
		UTestThing* Thing = NewObject<UTestThing>();
		Thing->bFlag = true;
		Thing->Health[1] = 77;
		Thing->Color = ETestColor::Red;
		Thing->Numbers = {1, 2, 3};
		Thing->Tags.Add(TEXT("old"));
		Thing->Location = FVector(1.f, 2.f, 3.f);
		// A reference to itself must not keep the object alive; after the collection its weak
		// pointer gives null even when asked with true.
		Thing->Other = Thing;
		Thing->Calls.Add(TEXT("old"));
		Old.Add(Thing);
		Thing->MarkAsGarbage();
	}
	CollectGarbage();
	const UTestThing* Defaults = GetDefault<UTestThing>();
	TArray<UTestThing*> Fresh;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		UTestThing* Thing = NewObject<UTestThing>();
		EXPECT_EQ(Thing->bFlag, Defaults->bFlag);
		EXPECT_EQ(Thing->Health[1], Defaults->Health[1]);
		EXPECT_EQ(Thing->Color, ETestColor::Green);
		EXPECT_TRUE(Thing->Numbers.IsEmpty());
		EXPECT_TRUE(Thing->Tags.IsEmpty());
		EXPECT_EQ(Thing->Location, Defaults->Location);
		EXPECT_EQ(Thing->Other, nullptr);
		EXPECT_TRUE(Thing->Calls.IsEmpty());
		EXPECT_EQ(TWeakObjectPtr<UTestThing>(Thing).Get(), Thing);
		// Two new objects must not be handed the same memory.
		EXPECT_FALSE(Fresh.Contains(Thing));
		Fresh.Add(Thing);
	}
	for (const TWeakObjectPtr<UTestThing>& Gone : Old)
	{
		EXPECT_FALSE(Gone.IsValid());
		EXPECT_EQ(Gone.Get(true), nullptr);
	}
}

TEST(Objects, GarbageCollectionKeepsReachableObjectsAndNullsDestroyedOnes)
{
	UTestThing* Root = NewObject<UTestThing>();
	Root->AddToRoot();
	// The objects differ in how they are reached: Kept through a property, InArray and Doomed
	// through an array, InStruct through a struct member, and Loose not at all. The one behind
	// ChainWeak is held by a weak pointer alone, which does not count as a reference.
	UTestBase* Kept = NewObject<UTestBase>();
	UTestBase* InArray = NewObject<UTestBase>();
	UTestBase* Doomed = NewObject<UTestBase>();
	UTestBase* InStruct = NewObject<UTestBase>();
	UTestBase* Loose = NewObject<UTestBase>();
	TWeakObjectPtr<UTestBase> LooseWeak(Loose);
	TWeakObjectPtr<UTestBase> ChainWeak(NewObject<UTestBase>());
	Root->Other = Kept;
	Root->Others = {InArray, Doomed};
	Root->Inner.Target = InStruct;
	Root->Weak = Doomed;

	Doomed->MarkAsGarbage();
	InStruct->MarkAsGarbage();
	CollectGarbage();

	EXPECT_EQ(Root->Other, Kept);
	EXPECT_TRUE(IsValid(Kept));
	EXPECT_EQ(Root->Others[0], InArray);
	// The slot of a destroyed object is set to null and the array is not shortened, so the indices
	// of the other entries stay as they were.
	EXPECT_EQ(Root->Others[1], nullptr);
	EXPECT_EQ(Root->Inner.Target, nullptr);
	EXPECT_FALSE(Root->Weak.IsValid());
	EXPECT_FALSE(LooseWeak.IsValid());
	EXPECT_FALSE(ChainWeak.IsValid());
	EXPECT_TRUE(IsValid(Root->Component));
	EXPECT_NE(GetDefault<UTestThing>(), nullptr);

	// Off the root set, nothing reaches Root any more, so the second collection takes it without
	// it having been marked as garbage.
	Root->RemoveFromRoot();
	TWeakObjectPtr<UTestThing> RootWeak(Root);
	CollectGarbage();
	EXPECT_FALSE(RootWeak.IsValid());
}

// Two rounds of destroy-then-collect: the second round walks the containers again after the
// first round freed the objects, which must not touch freed memory (the sanitizer build sees it).
TEST(Objects, GarbageCollectionDropsDestroyedObjectsFromContainerSlots)
{
	UTestContainerReferences* Holder = NewObject<UTestContainerReferences>();
	Holder->AddToRoot();
	UTestBase* Kept = NewObject<UTestBase>();
	for (int32 Round = 0; Round < 2; ++Round)
	{
		UTestBase* Doomed = NewObject<UTestBase>();
		// In the second round Kept is already a key here and an element of the set, so adding it
		// again must not grow either container.
		Holder->ByObject.Add(Kept, 1.f);
		Holder->ByObject.Add(Doomed, 2.f);
		Holder->ToObject.Add(TEXT("Kept"), Kept);
		Holder->ToObject.Add(TEXT("Doomed"), Doomed);
		Holder->ObjectSet.Add(Kept);
		Holder->ObjectSet.Add(Doomed);
		Holder->ObjectArray = {Doomed, Kept};
		Doomed->MarkAsGarbage();
		CollectGarbage();

		// A destroyed key takes its whole entry with it: two entries go in and only the one for
		// Kept remains.
		EXPECT_EQ(Holder->ByObject.Num(), 1);
		EXPECT_TRUE(Holder->ByObject.Contains(Kept));
		// A destroyed value leaves its entry in place with null in it, because the key is still
		// good. In the second round the same key receives the new object, so the count stays at
		// two.
		ASSERT_EQ(Holder->ToObject.Num(), 2);
		EXPECT_EQ(Holder->ToObject[TEXT("Kept")], Kept);
		EXPECT_EQ(Holder->ToObject[TEXT("Doomed")], nullptr);
		// A set element is its own key, so it is removed as a map key is. The array below instead
		// keeps its length and gets a null in the slot.
		EXPECT_EQ(Holder->ObjectSet.Num(), 1);
		EXPECT_TRUE(Holder->ObjectSet.Contains(Kept));
		ASSERT_EQ(Holder->ObjectArray.Num(), 2);
		EXPECT_EQ(Holder->ObjectArray[0], nullptr);
		EXPECT_EQ(Holder->ObjectArray[1], Kept);
		EXPECT_TRUE(IsValid(Kept));
	}
	Holder->RemoveFromRoot();
	CollectGarbage();
}

TEST(Objects, ObjectIteratorVisitsLiveObjectsOfAClass)
{
	UTestWithInitializer* Made = NewObject<UTestWithInitializer>();
	bool bFound = false;
	for (UTestWithInitializer* Object : TObjectRange<UTestWithInitializer>())
	{
		EXPECT_FALSE(Object->HasAnyFlags(RF_ClassDefaultObject));
		// Other objects of the class may be in the table as well, so the loop looks for this one
		// and does not count.
		bFound |= Object == Made;
	}
	EXPECT_TRUE(bFound);
}

TEST(Objects, NativeEventsRunTheirImplementationUnlessOverridden)
{
	UTestThing* Thing = NewObject<UTestThing>();
	TArray<int32> List;
	Thing->OnHit(FVector(7.f, 0.f, 0.f), List);
	ASSERT_EQ(List.Num(), 1);
	EXPECT_EQ(List[0], 7);
	EXPECT_EQ(Thing->AskContent(Thing), 0);

	UClass* Class = UTestThing::StaticClass();
	// An override receives the raw parameter block. It finds where the result belongs by asking
	// the function for its return property and writes the value there.
	Class->SetScriptOverride(TEXT("AskContent"), [](UObject* Context, void* Parms) {
		UFunction* Function = Context->FindFunction(TEXT("AskContent"));
		*Function->GetReturnProperty()->ContainerPtrToValuePtr<int32>(Parms) = 99;
	});
	Class->SetScriptOverride(TEXT("OnHit"), [](UObject* Context, void* Parms) {
		UFunction* Function = Context->FindFunction(TEXT("OnHit"));
		// The helper pairs the array property with the array's address inside the parameter block.
		// AddValue returns the index of the new element and GetRawPtr its address, through which
		// the number is stored.
		FScriptArrayHelper Helper(CastField<FArrayProperty>(FindFProperty<FProperty>(Function, TEXT("OutList"))), FindFProperty<FProperty>(Function, TEXT("OutList"))->ContainerPtrToValuePtr<void>(Parms));
		*(int32*)Helper.GetRawPtr(Helper.AddValue()) = -1;
	});
	EXPECT_EQ(Thing->AskContent(nullptr), 99);
	Thing->OnHit(FVector(1.f, 0.f, 0.f), List);
	EXPECT_EQ(List.Last(), -1);
	Class->ClearScriptOverride(TEXT("AskContent"));
	Class->ClearScriptOverride(TEXT("OnHit"));
	EXPECT_EQ(Thing->AskContent(nullptr), 0);

	// A native event overridden on a subclass: its objects, called through the parent's type,
	// run the override; the parent's objects still run their native body.
	UTestThing* Child = NewObject<UTestThingChild>();
	UTestThingChild::StaticClass()->SetScriptOverride(TEXT("OnHit"), [](UObject* Context, void* Parms) {
		UFunction* Function = Context->FindFunction(TEXT("OnHit"));
		FScriptArrayHelper Helper(CastField<FArrayProperty>(FindFProperty<FProperty>(Function, TEXT("OutList"))), FindFProperty<FProperty>(Function, TEXT("OutList"))->ContainerPtrToValuePtr<void>(Parms));
		*(int32*)Helper.GetRawPtr(Helper.AddValue()) = -2;
	});
	Child->OnHit(FVector(3.f, 0.f, 0.f), List);
	EXPECT_EQ(List.Last(), -2);
	// The parent's object still reports the X it was given, 4, and not -2, so an override on the
	// subclass does not reach up to its parent.
	Thing->OnHit(FVector(4.f, 0.f, 0.f), List);
	EXPECT_EQ(List.Last(), 4);
	UTestThingChild::StaticClass()->ClearScriptOverride(TEXT("OnHit"));
	Child->OnHit(FVector(5.f, 0.f, 0.f), List);
	EXPECT_EQ(List.Last(), 5);
}

TEST(Objects, AnOverrideHoldsUntilItsOwnClassClearsIt)
{
	// While no class has an override a native event skips the search, so a replaced override
	// or a clear of one that is not there must not make another class's override go unseen.
	UTestThing* Thing = NewObject<UTestThing>();
	UTestThing* Child = NewObject<UTestThingChild>();
	// Builds an override that answers a fixed number. Value is captured by copy, since the
	// override is stored on the class and runs after this call has returned.
	auto Answer = [](int32 Value) {
		return [Value](UObject* Context, void* Parms) {
			UFunction* Function = Context->FindFunction(TEXT("AskContent"));
			*Function->GetReturnProperty()->ContainerPtrToValuePtr<int32>(Parms) = Value;
		};
	};
	UTestThingChild::StaticClass()->SetScriptOverride(TEXT("AskContent"), Answer(7));
	UTestThing::StaticClass()->SetScriptOverride(TEXT("AskContent"), Answer(99));
	// Setting an override twice on one class replaces the first, so 98 is answered and a single
	// clear is enough to remove it.
	UTestThing::StaticClass()->SetScriptOverride(TEXT("AskContent"), Answer(98));
	EXPECT_EQ(Thing->AskContent(nullptr), 98);
	UTestThing::StaticClass()->ClearScriptOverride(TEXT("AskContent"));
	// The second clear finds nothing to remove. If it were counted all the same, the tally of
	// overrides would fall from one to zero and the child would answer 0 instead of 7.
	UTestThing::StaticClass()->ClearScriptOverride(TEXT("AskContent"));
	EXPECT_EQ(Thing->AskContent(nullptr), 0);
	EXPECT_EQ(Child->AskContent(nullptr), 7);

	UTestThingChild::StaticClass()->ClearScriptOverride(TEXT("AskContent"));
	EXPECT_EQ(Child->AskContent(nullptr), 0);
}

TEST(Objects, RemoteCallsRunLocallyAfterValidation)
{
	UTestThing* Thing = NewObject<UTestThing>();
	// Reading the failure also resets it. This discards one that earlier calls may have left, so
	// the checks below see only what this test causes.
	RPC_ConsumeValidateFailure();
	Thing->ServerSetHealth(12);
	EXPECT_EQ(Thing->LastHealthSet, 12);
	EXPECT_FALSE(RPC_ConsumeValidateFailure());
	Thing->bValidateResult = false;
	Thing->ServerSetHealth(50);
	// The refused call must not run the body: the value stays 12 and does not become 50.
	EXPECT_EQ(Thing->LastHealthSet, 12);
	EXPECT_TRUE(RPC_ConsumeValidateFailure());
}

TEST(Objects, CallFunctionByNameChecksItsArguments)
{
	UTestThing* Thing = NewObject<UTestThing>();
	FCaptureOutput Out;
	// The quotes keep the words with a space between them together as one argument; the enum value
	// is given by its name and the flag as a word.
	EXPECT_TRUE(Thing->CallFunctionByNameWithArguments(TEXT("SetLabel \"Hello world\" Blue true"), Out, nullptr));
	EXPECT_EQ(Thing->LastLabel, FString(TEXT("Hello world!")));
	EXPECT_EQ(Thing->Color, ETestColor::Blue);
	EXPECT_TRUE(Out.Lines.IsEmpty());

	struct FCase
	{
		const TCHAR* Command;
		const TCHAR* Message;
	};
	// The cases cover too few arguments, an unknown enum name, a word that is no truth value, one
	// argument too many, a quote left open, and a number followed by letters, which must not be
	// read as 12.
	const FCase Refused[] = {
		{TEXT("SetLabel Hi Blue"), TEXT("Missing argument 'bLoud'")},
		{TEXT("SetLabel Hi Purple true"), TEXT("Bad value 'Purple'")},
		{TEXT("SetLabel Hi Red maybe"), TEXT("Bad value 'maybe'")},
		{TEXT("SetLabel Hi Red true extra"), TEXT("Too many arguments")},
		{TEXT("SetLabel \"Hi Red true"), TEXT("Unterminated argument")},
		{TEXT("AddNumbers 12abc"), TEXT("Bad value '12abc'")},
	};
	for (const FCase& Case : Refused)
	{
		// Serves as a marker: if the function ran despite a bad argument, the label would be
		// overwritten.
		Thing->LastLabel = TEXT("unchanged");
		Out.Lines.Empty();
		// The result is true even for a refused call: it says that the command named a function,
		// not that the function ran. An unknown name gives false, as the end of this test shows.
		EXPECT_TRUE(Thing->CallFunctionByNameWithArguments(Case.Command, Out, nullptr)) << Case.Command;
		EXPECT_EQ(Thing->LastLabel, FString(TEXT("unchanged"))) << Case.Command;
		ASSERT_EQ(Out.Lines.Num(), 1) << Case.Command;
		EXPECT_TRUE(Out.Lines[0].Contains(Case.Message)) << *Out.Lines[0];
	}
	// Defaults fill missing trailing arguments; non-Exec functions need the force flag.
	Out.Lines.Empty();
	EXPECT_TRUE(Thing->CallFunctionByNameWithArguments(TEXT("AddNumbers 3"), Out, nullptr));
	EXPECT_TRUE(Out.Lines.IsEmpty());
	EXPECT_FALSE(Thing->CallFunctionByNameWithArguments(TEXT("Handler 1 x"), Out, nullptr));
	EXPECT_TRUE(Thing->CallFunctionByNameWithArguments(TEXT("Handler 1 x"), Out, nullptr, true));
	// One entry after two attempts shows that the call without the force flag did not run the
	// handler.
	ASSERT_EQ(Thing->Calls.Num(), 1);
	EXPECT_EQ(Thing->Calls[0], FString(TEXT("Thing:1:x")));
	EXPECT_FALSE(Thing->CallFunctionByNameWithArguments(TEXT("NoSuchFunction"), Out, nullptr));
}

namespace
{
	// What a walk of the whole table finds of T: a class's own walk must find the same.
	template <class T>
	TArray<UObject*> WalkTheWholeTable(bool bDerived)
	{
		TArray<UObject*> Found;
		FUObjectArray& Array = FUObjectArray::Get();
		for (int32 Index = 0; Index < Array.Num(); ++Index)
		{
			const FUObjectItem* Item = Array.IndexToItem(Index);
			UObject* Object = Item != nullptr ? static_cast<UObject*>(Item->Object) : nullptr;
			// The null test has to come first: an empty item also leaves Object null, and the
			// later tests read through both pointers. Unreachable objects and default objects are
			// skipped so that the result matches what the iterator is asked for.
			if (Object == nullptr || Item->HasAnyFlags(EInternalObjectFlags::Unreachable) || Object->HasAnyFlags(RF_ClassDefaultObject))
			{
				continue;
			}
			if (bDerived ? Object->IsA(T::StaticClass()) : Object->GetClass() == T::StaticClass())
			{
				Found.Add(Object);
			}
		}
		return Found;
	}

	template <class T>
	TArray<UObject*> IterateClass(bool bDerived)
	{
		TArray<UObject*> Found;
		// Excludes default objects by flag, the same filter that the table walk applies by hand.
		for (TObjectIterator<T> It(RF_ClassDefaultObject, bDerived); It; ++It)
		{
			Found.Add(*It);
		}
		return Found;
	}

	template <class T>
	void ExpectTheClassWalkFindsTheTablesObjects(const TCHAR* Stage)
	{
		for (const bool bDerived : {true, false})
		{
			// Comparing the arrays checks the order as well as the contents, so a class walk that
			// finds the right objects out of table order fails too.
			EXPECT_EQ(IterateClass<T>(bDerived), WalkTheWholeTable<T>(bDerived)) << *T::StaticClass()->GetName() << (bDerived ? " and subclasses" : " alone") << ", " << Stage;
		}
	}

	void ExpectEveryClassWalkFindsTheTablesObjects(const TCHAR* Stage)
	{
		ExpectTheClassWalkFindsTheTablesObjects<UTestBase>(Stage);
		ExpectTheClassWalkFindsTheTablesObjects<UTestThing>(Stage);
		ExpectTheClassWalkFindsTheTablesObjects<UTestThingChild>(Stage);
		ExpectTheClassWalkFindsTheTablesObjects<UClass>(Stage);
		ExpectTheClassWalkFindsTheTablesObjects<UObject>(Stage);
	}
}

// A walk over one class looks only at the objects filed under that class and its subclasses, yet
// finds exactly what a walk of the whole table finds, in table order: after collected objects'
// slots were taken again out of order, and after a content subclass got its first object (a walk
// before it had found none). An object destroyed during a walk is not visited.
TEST(Objects, IteratingAClassFindsWhatTheWholeTableHoldsOfIt)
{
	TArray<UObject*> Made;
	for (int32 Round = 0; Round < 4; ++Round)
	{
		Made.Add(NewObject<UTestBase>());
		Made.Add(NewObject<UTestThing>());
		Made.Add(NewObject<UTestThingChild>());
	}
	for (UObject* Object : Made)
	{
		// Rooted, because the collections below would otherwise take the objects that are meant to
		// stay.
		Object->AddToRoot();
	}
	ExpectEveryClassWalkFindsTheTablesObjects(TEXT("as made"));

	// Of the twelve objects, indices 0, 2, 4, 6, 8 and 10 go. As the classes repeat every three,
	// that removes two of each class and leaves gaps between survivors.
	for (int32 Index = 0; Index < Made.Num(); Index += 2)
	{
		Made[Index]->RemoveFromRoot();
		Made[Index]->MarkAsGarbage();
	}
	CollectGarbage();
	for (int32 Index = 0; Index < 6; ++Index)
	{
		UObject* Again = Index % 2 == 0 ? (UObject*)NewObject<UTestThingChild>() : (UObject*)NewObject<UTestBase>();
		Again->AddToRoot();
		// Writes over the six entries whose objects were freed, 0 to 10 in steps of two, so Made
		// holds no pointer to freed memory. The classes change as well: entry 0 held a UTestBase
		// and now holds a UTestThingChild.
		Made[Index * 2] = Again;
	}
	ExpectEveryClassWalkFindsTheTablesObjects(TEXT("after slots were taken again"));

	UClass* Content = UE::CoreUObject::Private::CreateContentClass(UTestThing::StaticClass(), GetTransientPackage(), TEXT("IndexedThing_C"));
	ASSERT_NE(Content, nullptr);
	ExpectEveryClassWalkFindsTheTablesObjects(TEXT("a content class without objects"));
	UObject* OfContent = NewObject<UObject>(GetTransientPackage(), Content);
	ASSERT_NE(OfContent, nullptr);
	OfContent->AddToRoot();
	EXPECT_TRUE(IterateClass<UTestThing>(true).Contains(OfContent));
	ExpectEveryClassWalkFindsTheTablesObjects(TEXT("a content class with an object"));

	// Destroyed during the walk: the last object of the class, before the walk reaches it.
	TArray<UObject*> Visited;
	// The table walk returns objects in table order, so its last entry is the one the iterator
	// would reach last.
	UObject* Doomed = WalkTheWholeTable<UTestThing>(true).Last();
	for (TObjectIterator<UTestThing> It; It; ++It)
	{
		// Visited is empty only at the first object, so the destruction and the collection happen
		// once, while the iterator is already under way.
		if (Visited.IsEmpty())
		{
			Doomed->RemoveFromRoot();
			Doomed->MarkAsGarbage();
			CollectGarbage();
		}
		Visited.Add(*It);
	}
	EXPECT_FALSE(Visited.Contains(Doomed));
	// Without this, a walk that broke off before visiting anything would pass the check above.
	EXPECT_FALSE(Visited.IsEmpty());

	OfContent->RemoveFromRoot();
	OfContent->MarkAsGarbage();
	CollectGarbage();
	ExpectEveryClassWalkFindsTheTablesObjects(TEXT("after the content class's object went away"));
	for (UObject* Object : Made)
	{
		// Doomed may be one of the entries and its memory is gone, so the address is compared
		// first; the short circuit then keeps IsValid from reading through it.
		if (Object != Doomed && IsValid(Object))
		{
			Object->RemoveFromRoot();
			Object->MarkAsGarbage();
		}
	}
	CollectGarbage();
}
