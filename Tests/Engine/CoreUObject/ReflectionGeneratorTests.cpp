/*
 * Runs the Python reflection generator as a child process on small headers written to a temporary
 * directory, then checks its exit code, its messages and the source it generates. RunGenerator
 * does all the file and process work and returns plain values, so a test only supplies header text
 * and inspects the result. Headers are numbered by their position in the list, which is how a test
 * ties a message or an include back to the header it came from.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
	// Holds copies only, since RunGenerator deletes its directory before returning.
	struct FGeneratorRun
	{
		// Stays -1 when the pipe cannot be opened or the command does not exit normally. That is
		// nonzero too, so a test expecting failure must also look for its message in Output.
		int ExitCode = -1;
		std::string Output;
		// The generated file asked for, read back before the directory goes.
		std::string Generated;
	};

	// Writes each header as BadN.h in a fresh directory and runs the generator once over all;
	// each of DepHeaders becomes DepN.h of a dependency module whose include root is dep/.
	FGeneratorRun RunGenerator(const std::vector<std::string>& Headers, const std::string& ReadBack = std::string(),
		const std::vector<std::string>& DepHeaders = {})
	{
		// mkdtemp replaces the X characters in place, so this has to be a writable array; Dir then
		// points into it.
		char Template[] = "/tmp/reflectgen_XXXXXX";
		const char* Dir = mkdtemp(Template);
		EXPECT_NE(Dir, nullptr);
		const std::string Root = Dir;
		std::ofstream List(Root + "/list.txt");
		for (size_t Index = 0; Index < Headers.size(); ++Index)
		{
			const std::string Name = "Bad" + std::to_string(Index);
			// The stream is a temporary, so the file is flushed and closed at the end of the
			// statement. The two lines put first make the header's own first line number 3.
			std::ofstream(Root + "/" + Name + ".h") << "#pragma once\n#include \"" << Name << ".generated.h\"\n" << Headers[Index];
			List << Root << "/" << Name << ".h\n";
		}
		// List is still in scope when the generator runs, so without this close the paths could
		// remain in its buffer and the generator would read a short or empty list.
		List.close();
		std::string DepArgs;
		if (!DepHeaders.empty())
		{
			std::system(("mkdir -p " + Root + "/dep").c_str());
			// Closed by leaving this block, before the command runs.
			std::ofstream DepList(Root + "/dep/list.txt");
			for (size_t Index = 0; Index < DepHeaders.size(); ++Index)
			{
				const std::string Path = Root + "/dep/Dep" + std::to_string(Index) + ".h";
				std::ofstream(Path) << DepHeaders[Index];
				DepList << Path << "\n";
			}
			// The argument pairs the include root with its list file, as in
			// "<root>/dep=<root>/dep/list.txt".
			DepArgs = " --dep-headers " + Root + "/dep=" + Root + "/dep/list.txt";
		}
		// popen captures standard output only, so 2>&1 is needed to get error messages into Output
		// as well.
		const std::string Command = std::string("python3 ") + QUILLARK_SOURCE_DIR + "/Tools/ReflectionGen/reflectgen.py --module Test --root " + Root + " --out " + Root + "/out --headers " + Root + "/list.txt" + DepArgs + " 2>&1";
		FGeneratorRun Run;
		if (FILE* Pipe = popen(Command.c_str(), "r"))
		{
			char Buffer[512];
			// fgets returns at most 511 characters at a time; appending the pieces rejoins a
			// longer line.
			while (fgets(Buffer, sizeof(Buffer), Pipe))
			{
				Run.Output += Buffer;
			}
			// pclose waits for the command and returns a wait status, not an exit code, so it has
			// to be unpacked with the W macros.
			const int Status = pclose(Pipe);
			Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
		}
		if (!ReadBack.empty())
		{
			// A file that was not generated leaves the string empty and reports nothing here,
			// which is why the tests assert the exit code before searching the text.
			std::ifstream Generated(Root + "/out/" + ReadBack);
			Run.Generated.assign(std::istreambuf_iterator<char>(Generated), std::istreambuf_iterator<char>());
		}
		std::system(("rm -rf " + Root).c_str());
		return Run;
	}
}

// All the broken headers go through a single run, so the generator must carry on after an error in
// one header and still report the others.
TEST(ReflectionGenerator, FailsLoudlyOnDeclarationsItCannotRead)
{
	struct FCase
	{
		const char* Header;
		const char* Expected;
	};
	// Line numbers count the two lines RunGenerator puts first.
	const FCase Cases[] = {
		{"UCLASS()\nclass UFoo : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n};\n", "7: error: UPROPERTY without a following member declaration"},
		{"UCLASS()\nclass UFoo : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY(EditAnywhere\n\tint32 X;\n};\n", "7: error: unbalanced '('"},
		{"UCLASS()\nint X;\n", "3: error: UCLASS is not followed by a class or struct"},
		{"UCLASS()\nclass UFoo : public UObject\n{\n\tUPROPERTY() int32 X;\n};\n", "4: error: UFoo has no GENERATED_BODY()"},
		{"UCLASS()\nclass UFoo : public UObject\n{\n\tGENERATED_BODY()\n\tUFUNCTION() void F(int32);\n};\n", "7: error: cannot split parameter 'int32' of F"},
		{"USTRUCT()\nstruct FFoo\n{\n\tGENERATED_BODY()\n\tUPROPERTY() int32 A, B;\n};\n", "7: error: UPROPERTY with more than one declarator"},
		{"UCLASS()\nclass UFoo : public UObject\n{\n\tGENERATED_BODY()\n\tUFUNCTION(Server) void ServerF(int32 X);\n};\n", "7: error: remote function ServerF must be Reliable or Unreliable"},
		{"UENUM()\nenum class EFoo : uint8;\n", "3: error: UENUM EFoo has no enumerators"},
		{"DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnFoo, int32, A);\n", "3: error: DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams expects 2 type/name pairs"},
	};
	std::vector<std::string> Headers;
	for (const FCase& Case : Cases)
	{
		Headers.push_back(Case.Header);
	}
	const FGeneratorRun Run = RunGenerator(Headers);
	EXPECT_NE(Run.ExitCode, 0);
	for (size_t Index = 0; Index < Headers.size(); ++Index)
	{
		// For index 0 this gives "Bad0.h:7: error: UPROPERTY without a following member
		// declaration". It is searched for anywhere in the output, so a directory in front of the
		// file name does no harm.
		const std::string Expected = "Bad" + std::to_string(Index) + ".h:" + Cases[Index].Expected;
		EXPECT_NE(Run.Output.find(Expected), std::string::npos) << Expected << "\n" << Run.Output;
	}
}

TEST(ReflectionGenerator, AcceptsTheUsualDeclarationForms)
{
	// The adjacent literals join into one string, so the enum, the struct and the class all land
	// in Bad0.h.
	const FGeneratorRun Run = RunGenerator({
		"UENUM(BlueprintType)\nenum class EFoo : uint8 { A UMETA(DisplayName = \"x\"), B = 3 };\n"
		"USTRUCT()\nstruct FFoo\n{\n\tGENERATED_BODY()\n\tUPROPERTY(meta = (ClampMin = \"0\")) TMap<FName, TArray<int32>> Map = {};\n};\n"
		"UCLASS(Abstract, Config = Game)\nclass QUILLARK_API UFoo : public UObject\n{\n\tGENERATED_BODY()\npublic:\n"
		"\t// UPROPERTY() in a comment is ignored\n\tUPROPERTY(EditAnywhere) uint8 bX : 1;\n"
		"#if WITH_EDITORONLY_DATA\n\tUPROPERTY() int32 EditorOnly;\n#endif\n"
		"\tUFUNCTION(BlueprintCallable) static TArray<FString> Names(const UObject* Ctx, int32 N = 2);\n"
		"\tUFUNCTION(BlueprintNativeEvent) void Hit(float Damage) const;\n};\n"});
	EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
}

// A .gen.cpp includes the module headers declaring the types its header names (a forward-declared
// property class, a parameter struct, a base, a delegate) and none of the others: every extra
// header is compiled once more per reflected header of the module.
TEST(ReflectionGenerator, GeneratedSourceIncludesOnlyTheHeadersOfTheTypesItNames)
{
	// Bad0.h names UBar (Bad1), FParam (Bad2), UBase (Bad3) and FOnPing (Bad4). Bad5 refers to
	// UFoo, but that dependency runs the other way and must not bring in an include.
	const FGeneratorRun Run = RunGenerator({
		"class UBar;\nUCLASS()\nclass UFoo : public UBase\n{\n\tGENERATED_BODY()\npublic:\n"
		"\tUPROPERTY() TObjectPtr<UBar> Bar;\n\tUPROPERTY() FOnPing OnPing;\n"
		"\tUFUNCTION() void Take(const FParam& Param);\n};\n",
		"UCLASS()\nclass UBar : public UObject\n{\n\tGENERATED_BODY()\n};\n",
		"USTRUCT()\nstruct FParam\n{\n\tGENERATED_BODY()\n};\n",
		"UCLASS()\nclass UBase : public UObject\n{\n\tGENERATED_BODY()\n};\n",
		"DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnPing);\n",
		"UCLASS()\nclass UUnrelated : public UObject\n{\n\tGENERATED_BODY()\n\tUPROPERTY() TObjectPtr<UFoo> Foo;\n};\n"},
		"Bad0.gen.cpp");
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_NE(Run.Generated.find("#include \"Bad0.h\""), std::string::npos) << Run.Generated;
	for (const char* Named : {"Bad1.h", "Bad2.h", "Bad3.h", "Bad4.h"})
	{
		EXPECT_NE(Run.Generated.find(std::string("#include \"") + Named + "\""), std::string::npos) << Named << "\n" << Run.Generated;
	}
	// Looks for the bare file name, so an include spelled with a directory would be caught too.
	EXPECT_EQ(Run.Generated.find("Bad5.h"), std::string::npos) << Run.Generated;
}

// A type of a module this one depends on, only forward-declared by the header, is included by
// the include path of its own module; the dependency's other headers are not.
TEST(ReflectionGenerator, GeneratedSourceIncludesTheHeadersOfTypesFromDependencyModules)
{
	// AOther is in Dep0.h, FOnOtherPing in Dep1.h and the unreferenced FUnused in Dep2.h. The
	// expected includes carry no "dep/" prefix because that directory is the module's include
	// root.
	const FGeneratorRun Run = RunGenerator(
		{"class AOther;\nUCLASS()\nclass UFoo : public UObject\n{\n\tGENERATED_BODY()\npublic:\n"
		 "\tUPROPERTY() TObjectPtr<AOther> Other;\n\tUFUNCTION() void OnPing(FOnOtherPing Ping);\n};\n"},
		"Bad0.gen.cpp",
		{"UCLASS(Blueprintable)\nclass ENGINE_API AOther : public AActor\n{\n\tGENERATED_BODY()\n};\n",
		 "DECLARE_DYNAMIC_DELEGATE_OneParam(FOnOtherPing, int32, Count);\n",
		 "USTRUCT()\nstruct FUnused\n{\n\tGENERATED_BODY()\n};\n"});
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_NE(Run.Generated.find("#include \"Dep0.h\""), std::string::npos) << Run.Generated;
	EXPECT_NE(Run.Generated.find("#include \"Dep1.h\""), std::string::npos) << Run.Generated;
	EXPECT_EQ(Run.Generated.find("Dep2.h"), std::string::npos) << Run.Generated;
}
