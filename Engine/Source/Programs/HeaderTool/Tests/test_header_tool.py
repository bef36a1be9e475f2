"""A sample header in, the records expected out."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from HeaderParser import ParseError, parse_header  # noqa: E402

SAMPLE = """
#pragma once
#include "GameFramework/Actor.h"
#include "Sample.generated.h"

UENUM(BlueprintType)
enum class EPhase : uint8
{
	Idle,
	Busy UMETA(DisplayName = "Busy"),
};

USTRUCT(BlueprintType)
struct FScore
{
	GENERATED_BODY()
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 Points = 0;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FScoresDelegate, const TArray<FScore>&, Scores);

UCLASS(config = Game, notplaceable)
class SAMPLE_API ASample : public AActor, public ICallback
{
	GENERATED_BODY()

public:
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable)
	void ServerScore(int32 Points);

	UFUNCTION(BlueprintPure)
	TArray<APlayerState*> GetPlayers() const;

protected:
	/* Counted on the server. */
	UPROPERTY(Transient, Replicated)
	int32 Kills = -100;

	UPROPERTY()
	TMap<int32, UObject*> ByNumber;
};
"""


class ParserTest(unittest.TestCase):
    def test_sample_records(self):
        info = parse_header("Sample.h", SAMPLE)
        self.assertEqual([(e.name, e.scoped, e.values) for e in info.enums], [("EPhase", True, [("Idle", 0), ("Busy", 1)])])
        self.assertEqual(info.delegates[0].name, "FScoresDelegate")
        self.assertEqual(info.delegates[0].params[0].value_type, "TArray<FScore>")
        struct, actor = info.classes
        self.assertEqual((struct.kind, struct.name, struct.properties[0].name), ("struct", "FScore", "Points"))
        self.assertEqual((actor.name, actor.super_name, actor.body_line), ("ASample", "AActor", 26))
        self.assertEqual([(p.name, p.type, p.access) for p in actor.properties],
                         [("Kills", "int32", "protected"), ("ByNumber", "TMap<int32, UObject*>", "protected")])
        server, getter = actor.functions
        self.assertEqual((server.name, server.params[0].name, server.access), ("ServerScore", "Points", "public"))
        self.assertEqual((getter.return_type, getter.is_const), ("TArray<APlayerState*>", True))

    def test_unreadable_declarations_name_file_and_line(self):
        cases = {
            "UCLASS()\nclass AOops : public AActor\n{\n};\n": "Oops.h:1: error: AOops has no GENERATED_BODY()",
            "UCLASS()\nclass A : public B\n{\n\tGENERATED_BODY()\n\tUPROPERTY()\n\tuint32 bFlag : 1;\n};\n":
                "Oops.h:5: error: bit-field properties",
            "UENUM()\nenum EPlain { One };\n": "Oops.h:2: error: EPlain needs an underlying type",
            "UPROPERTY()\nint32 Loose;\n": "Oops.h:1: error: UPROPERTY outside",
        }
        for text, expected in cases.items():
            with self.subTest(expected=expected):
                with self.assertRaises(ParseError) as raised:
                    parse_header("Oops.h", text)
                self.assertIn(expected, str(raised.exception))

    def test_tool_reports_unknown_specifier_as_build_error(self):
        with tempfile.TemporaryDirectory() as folder:
            header = os.path.join(folder, "Bad.h")
            with open(header, "w") as out:
                out.write("UCLASS()\nclass ABad : public AActor\n{\n\tGENERATED_BODY()\n\tUPROPERTY(Replicatd)\n\tint32 X;\n};\n")
            tool = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "HeaderTool.py")
            result = subprocess.run([sys.executable, tool, "--module", "Bad", "--package", "/Script/Bad", "--root", folder,
                                     "--output", os.path.join(folder, "out"), header], capture_output=True, text=True)
            self.assertEqual(result.returncode, 1)
            self.assertIn("Bad.h:5: error: unknown property specifier 'Replicatd'", result.stderr)


if __name__ == "__main__":
    unittest.main()
