/*
 * Defines the vocabulary shared by reflected code: markers for the generator, macros that paste
 * together the name of generated code, and the flag words carried by objects, classes, properties
 * and functions. The object, class, property, function and port flags are bit masks, so they are
 * combined with | and tested with &. The replication conditions and notify conditions are plain
 * numbers where one value is chosen, so they are compared with ==. The typedef and the two RPC
 * functions at the end form the calling side: a native entry point, and a way to pass a failed
 * validation to the net layer.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"

// Reflection markers. They expand to nothing in C++; the reflection generator reads them.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UINTERFACE(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UDELEGATE(...)
// Written inside a declaration, after an enumerator, so the expansion has to stay empty for the
// surrounding enum to remain valid C++.
#define UMETA(...)
#define UPARAM(...)

// GENERATED_BODY expands to the macro the generator wrote for this file and line.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
// CURRENT_FILE_ID must be defined before the line that uses this macro. The name includes the line
// number, so adding or removing lines above a use changes which generated macro is looked up, and
// the generator has to run again. The arguments are dropped.
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
// This and the spellings below paste the same suffix as GENERATED_BODY, so what they expand to
// depends on the file and line, not on which spelling is used.
#define GENERATED_UCLASS_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_USTRUCT_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_UINTERFACE_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_IINTERFACE_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)

// The cast turns the unsigned result of offsetof into the signed 32-bit form that FProperty uses
// for its offsets.
#define STRUCT_OFFSET(Struct, Member) ((int32)offsetof(Struct, Member))

#ifndef WITH_EDITOR
// A value set by the build wins. The fallback leaves the macro defined as 0, so code must test it
// with #if; #ifdef would be true even with the editor off.
#define WITH_EDITOR 0
#endif
#ifndef WITH_EDITORONLY_DATA
#define WITH_EDITORONLY_DATA 0
#endif

// One bit per state, so an object can carry several at once, such as RF_Public | RF_Transient,
// which is 0x41.
enum EObjectFlags : uint32
{
	RF_NoFlags = 0x00000000,
	RF_Public = 0x00000001,
	RF_Standalone = 0x00000002,
	RF_MarkAsNative = 0x00000004,
	RF_Transactional = 0x00000008,
	RF_ClassDefaultObject = 0x00000010,
	RF_ArchetypeObject = 0x00000020,
	RF_Transient = 0x00000040,
	RF_MarkAsRootSet = 0x00000080,
	RF_TagGarbageTemp = 0x00000100,
	RF_NeedInitialization = 0x00000200,
	RF_NeedLoad = 0x00000400,
	RF_KeepForCooker = 0x00000800,
	RF_NeedPostLoad = 0x00001000,
	RF_NeedPostLoadSubobjects = 0x00002000,
	RF_NewerVersionExists = 0x00004000,
	RF_BeginDestroyed = 0x00008000,
	RF_FinishDestroyed = 0x00010000,
	RF_BeingRegenerated = 0x00020000,
	RF_DefaultSubObject = 0x00040000,
	RF_WasLoaded = 0x00080000,
	RF_TextExportTransient = 0x00100000,
	RF_LoadCompleted = 0x00200000,
	RF_InheritableComponentTemplate = 0x00400000,
	RF_DuplicateTransient = 0x00800000,
	RF_StrongRefOnFrame = 0x01000000,
	RF_NonPIEDuplicateTransient = 0x02000000,
	RF_WillBeLoaded = 0x08000000,
	RF_HasExternalPackage = 0x10000000,
	// Covers bits 0 to 28, including 0x04000000, which has no name here. A new flag above
	// 0x10000000 needs this mask widened too.
	RF_AllFlags = 0x1fffffff,
};
// Supplies typed bit operators. Without them, | on two flags would give a plain integer that does
// not convert back to the enum.
ENUM_CLASS_FLAGS(EObjectFlags)

enum EClassFlags : uint32
{
	CLASS_None = 0x00000000u,
	// Left out of CLASS_Inherit, so that mask does not hand it to subclasses: a child of an
	// abstract class is not abstract through it.
	CLASS_Abstract = 0x00000001u,
	CLASS_DefaultConfig = 0x00000002u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Optional = 0x00000010u,
	CLASS_MatchedSerializers = 0x00000020u,
	CLASS_ProjectUserConfig = 0x00000040u,
	CLASS_Native = 0x00000080u,
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_PerObjectConfig = 0x00000400u,
	CLASS_ReplicationDataIsSetUp = 0x00000800u,
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_CustomConstructor = 0x00008000u,
	CLASS_Const = 0x00010000u,
	CLASS_NeedsDeferredDependencyLoading = 0x00020000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_DefaultToInstanced = 0x00200000u,
	CLASS_TokenStreamAssembled = 0x00400000u,
	CLASS_HasInstancedReference = 0x00800000u,
	CLASS_Hidden = 0x01000000u,
	CLASS_Deprecated = 0x02000000u,
	CLASS_HideDropDown = 0x04000000u,
	CLASS_GlobalUserConfig = 0x08000000u,
	CLASS_Intrinsic = 0x10000000u,
	CLASS_Constructed = 0x20000000u,
	CLASS_ConfigDoNotCheckDefaults = 0x40000000u,
	// Uses the top bit, so the underlying type must stay unsigned; the value does not fit an
	// int32.
	CLASS_NewerVersionExists = 0x80000000u,

	// Flags a class passes on to its subclasses.
	CLASS_Inherit = CLASS_Transient | CLASS_Optional | CLASS_DefaultConfig | CLASS_Config | CLASS_PerObjectConfig
		| CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable | CLASS_Const | CLASS_HasInstancedReference
		| CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig,
};
ENUM_CLASS_FLAGS(EClassFlags)

enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 0x0000000000000001ull,
	CPF_ConstParm = 0x0000000000000002ull,
	CPF_BlueprintVisible = 0x0000000000000004ull,
	CPF_ExportObject = 0x0000000000000008ull,
	CPF_BlueprintReadOnly = 0x0000000000000010ull,
	CPF_Net = 0x0000000000000020ull,
	CPF_EditFixedSize = 0x0000000000000040ull,
	CPF_Parm = 0x0000000000000080ull,
	CPF_OutParm = 0x0000000000000100ull,
	CPF_ZeroConstructor = 0x0000000000000200ull,
	CPF_ReturnParm = 0x0000000000000400ull,
	CPF_DisableEditOnTemplate = 0x0000000000000800ull,
	CPF_NonNullable = 0x0000000000001000ull,
	// FProperty::ShouldSerializeValue refuses a property with this flag whatever the archive is,
	// even if CPF_SaveGame is also set.
	CPF_Transient = 0x0000000000002000ull,
	CPF_Config = 0x0000000000004000ull,
	CPF_RequiredParm = 0x0000000000008000ull,
	CPF_DisableEditOnInstance = 0x0000000000010000ull,
	CPF_EditConst = 0x0000000000020000ull,
	CPF_GlobalConfig = 0x0000000000040000ull,
	CPF_InstancedReference = 0x0000000000080000ull,
	CPF_DuplicateTransient = 0x0000000000200000ull,
	// Matters to FProperty::ShouldSerializeValue just for save-game archives, where a property
	// without it is skipped. Other archives do not look at it there.
	CPF_SaveGame = 0x0000000001000000ull,
	CPF_NoClear = 0x0000000002000000ull,
	CPF_ReferenceParm = 0x0000000008000000ull,
	CPF_BlueprintAssignable = 0x0000000010000000ull,
	CPF_Deprecated = 0x0000000020000000ull,
	CPF_IsPlainOldData = 0x0000000040000000ull,
	CPF_RepSkip = 0x0000000080000000ull,
	// From this value up the flags lie beyond 32 bits. Storing a property mask in a uint32 would
	// silently drop them.
	CPF_RepNotify = 0x0000000100000000ull,
	CPF_Interp = 0x0000000200000000ull,
	CPF_NonTransactional = 0x0000000400000000ull,
	CPF_EditorOnly = 0x0000000800000000ull,
	CPF_NoDestructor = 0x0000001000000000ull,
	CPF_AutoWeak = 0x0000004000000000ull,
	CPF_ContainsInstancedReference = 0x0000008000000000ull,
	CPF_AssetRegistrySearchable = 0x0000010000000000ull,
	CPF_SimpleDisplay = 0x0000020000000000ull,
	CPF_AdvancedDisplay = 0x0000040000000000ull,
	CPF_Protected = 0x0000080000000000ull,
	CPF_BlueprintCallable = 0x0000100000000000ull,
	CPF_BlueprintAuthorityOnly = 0x0000200000000000ull,
	CPF_TextExportTransient = 0x0000400000000000ull,
	CPF_NonPIEDuplicateTransient = 0x0000800000000000ull,
	CPF_ExposeOnSpawn = 0x0001000000000000ull,
	CPF_PersistentInstance = 0x0002000000000000ull,
	CPF_UObjectWrapper = 0x0004000000000000ull,
	CPF_HasGetValueTypeHash = 0x0008000000000000ull,
	CPF_NativeAccessSpecifierPublic = 0x0010000000000000ull,
	CPF_NativeAccessSpecifierProtected = 0x0020000000000000ull,
	CPF_NativeAccessSpecifierPrivate = 0x0040000000000000ull,
	CPF_SkipSerialization = 0x0080000000000000ull,
};
// FProperty::SetPropertyFlags and ClearPropertyFlags rely on the |=, &= and ~ operators this adds.
ENUM_CLASS_FLAGS(EPropertyFlags)

enum EFunctionFlags : uint32
{
	FUNC_None = 0x00000000,
	FUNC_Final = 0x00000001,
	FUNC_RequiredAPI = 0x00000002,
	FUNC_BlueprintAuthorityOnly = 0x00000004,
	FUNC_BlueprintCosmetic = 0x00000008,
	FUNC_Net = 0x00000040,
	FUNC_NetReliable = 0x00000080,
	FUNC_NetRequest = 0x00000100,
	FUNC_Exec = 0x00000200,
	FUNC_Native = 0x00000400,
	FUNC_Event = 0x00000800,
	FUNC_NetResponse = 0x00001000,
	FUNC_Static = 0x00002000,
	FUNC_NetMulticast = 0x00004000,
	FUNC_UbergraphFunction = 0x00008000,
	FUNC_MulticastDelegate = 0x00010000,
	FUNC_Public = 0x00020000,
	FUNC_Private = 0x00040000,
	FUNC_Protected = 0x00080000,
	FUNC_Delegate = 0x00100000,
	FUNC_NetServer = 0x00200000,
	FUNC_HasOutParms = 0x00400000,
	FUNC_HasDefaults = 0x00800000,
	FUNC_NetClient = 0x01000000,
	FUNC_DLLImport = 0x02000000,
	FUNC_BlueprintCallable = 0x04000000,
	FUNC_BlueprintEvent = 0x08000000,
	FUNC_BlueprintPure = 0x10000000,
	FUNC_EditorOnly = 0x20000000,
	FUNC_Const = 0x40000000,
	FUNC_NetValidate = 0x80000000,
	// Sets all 32 bits, including 0x10 and 0x20, which have no name here.
	FUNC_AllFlags = 0xFFFFFFFF,
};
ENUM_CLASS_FLAGS(EFunctionFlags)

// Text import/export flags (subset the layer acts on).
enum EPropertyPortFlags : uint32
{
	PPF_None = 0x00000000,
	// Text import and export carry these flags as int32 while Identical takes uint32. The values
	// stay below the sign bit, so both forms hold the same number.
	PPF_Delimited = 0x00000002,
	PPF_ExportsNotFullyQualified = 0x00000040,
	// Bit 0, listed after larger values; the order of the entries has no meaning.
	PPF_Copy = 0x00000001,
	// A read-out for people (logs, debuggers), never read back.
	PPF_DebugDump = 0x00080000,
};

namespace EIncludeSuperFlag
{
	// The namespace gives scoped names to an unscoped enum, so the type is written
	// EIncludeSuperFlag::Type and IncludeSuper still converts to 1.
	enum Type
	{
		ExcludeSuper,
		IncludeSuper
	};
}

// How a replicated property is sent, set from GetLifetimeReplicatedProps.
enum ELifetimeCondition : uint8
{
	// These are exclusive choices, not bits: COND_SkipOwner is 3 but does not mean
	// COND_InitialOnly | COND_OwnerOnly.
	COND_None = 0,
	COND_InitialOnly = 1,
	COND_OwnerOnly = 2,
	COND_SkipOwner = 3,
	COND_SimulatedOnly = 4,
	COND_AutonomousOnly = 5,
	COND_SimulatedOrPhysics = 6,
	COND_InitialOrOwner = 7,
	COND_Custom = 8,
	COND_ReplayOrOwner = 9,
	COND_ReplayOnly = 10,
	COND_SimulatedOnlyNoReplay = 11,
	COND_SimulatedOrPhysicsNoReplay = 12,
	COND_SkipReplay = 13,
	// The value 14 is unassigned, so a table indexed by condition has a slot there that no name
	// reaches.
	COND_Never = 15,
	COND_Max = 16,
};

enum ELifetimeRepNotifyCondition : uint8
{
	// Zero, and also the value FProperty starts with for its RepNotifyCondition.
	REPNOTIFY_OnChanged = 0,
	REPNOTIFY_Always = 1,
};

// Where a remote-capable function runs; combined as a bit mask.
namespace FunctionCallspace
{
	enum Type
	{
		// Has no bits, so it is recognised by comparing with 0, not by a mask test. Remote | Local
		// gives 3, a call that is both sent and run here.
		Absorbed = 0x0,
		Remote = 0x1,
		Local = 0x2
	};
}

class UObject;
struct FFrame;
struct FOutParmRec;

// Native entry of a reflected function: the object and the packed parameter block.
typedef void (*FNativeFuncPtr)(UObject* Context, void* Parms);

// Reports a failed _Validate of a remote call; the net layer reads it with RPC_ConsumeValidateFailure.
COREUOBJECT_API void RPC_ValidateFailed(const TCHAR* Reason);
COREUOBJECT_API bool RPC_ConsumeValidateFailure();
