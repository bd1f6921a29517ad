"""Writes the seed corpus of every fuzz target under fuzz/corpus/<target>/:
the files of the Visual Basic demo (tests/fixtures/vb_demo), of the
fixture of dependencies (tests/fixtures/dependencies), the C project and
the generated module of the end-to-end fixtures (e2e/fixtures.py) and the
cases of the unit tests, each a small file.
Run it again after a fixture changes:  python3 fuzz/make_corpus.py"""

import pathlib
import random
import shutil
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "e2e"))
import fixtures  # noqa: E402

CRLF = fixtures.CRLF


def demo(relative):
    """The bytes of a file of the Visual Basic demo."""
    return (fixtures.DEMO / relative).read_bytes()


def uses(relative):
    """The bytes of a file of the fixture of dependencies."""
    return (ROOT / "tests" / "fixtures" / "dependencies" / relative).read_bytes()


def text(lines, end=CRLF):
    return "".join(line + end for line in lines).encode("latin-1")


def vb_module_seeds():
    rng = random.Random(5)
    seeds = {
        "standard.bas": demo(fixtures.DEMO_MODULE),
        "form.frm": demo(fixtures.DEMO_FORM),
        "class.cls": demo(fixtures.DEMO_CLASS),
        "old_version.bas": text(["VERSION 2.00", "Sub Main ()", "    x = 1", "End Sub"]),
        "old_version_one_line.bas": b"version 3.00",
        "generated.bas": text(fixtures.generated_module(rng, "modGen", 60)),
        "lf_ends.bas": demo(fixtures.DEMO_MODULE).replace(b"\r\n", b"\n"),
        "cr_ends.bas": demo(fixtures.DEMO_CLASS).replace(b"\r\n", b"\r"),
        "bom_no_last_end.bas": b"\xef\xbb\xbfAttribute VB_Name = \"m\"\r\nSub Main()\r\nEnd Sub",
        "comment_first.bas": text(["' header comment", "Attribute VB_Name = \"m\"", "x = 1"]),
        "blank_first.bas": text(["  \t ", "Attribute VB_Name = \"m\"", "Rem note", "Rem"]),
        "no_attribute.bas": text(["Option Explicit", "Dim a", "", "Sub Main()"]),
        "continued.bas": text(["Attribute VB_Name = \"m\"", "' a comment _", "goes on",
                               "Private Sub Work(ByVal a As Long, _", "", "Loop Until i = 10",
                               "NextIndex = 1", "Public Static Function F()", "End With",
                               "x = 1 _\t ", "  y", "Sub", "End Type"]),
        "keywords.bas": text(["Attribute VB_Name = \"k\"", "Option Explicit"] +
                             [kind + " X" for kind in (
                                 "Sub", "Private Sub", "Friend Sub", "Public Sub", "Global Sub",
                                 "Function", "Private Function", "Friend Property Let",
                                 "Public Property Get", "Global Property Set", "Declare",
                                 "Public Declare", "Const", "Global Const", "Type",
                                 "Private Type", "End Property", "End Function", "End Sub",
                                 "End If", "Wend")]),
        "binary.frm": bytes(range(256)) * 2,
        "empty.bas": b"",
        "uses_form.frm": uses("vb/App/frmMain.frm"),
        "uses_module.bas": uses("vb/App/modApi.bas"),
        "uses_control.ctl": uses("vb/Controls/Gauge.ctl"),
        "declares.bas": text(["Attribute VB_Name = \"d\"",
                              "Private Declare Function A Lib \"user32\" Alias \"AW\" () As Long",
                              "Public Declare PtrSafe Sub B Lib \"KERNEL32.DLL\" _", "  (ByVal x As Long)",
                              "Declare Function C Lib \"\" ()", "Global Declare Sub D Lib gdi32 ()",
                              "Private Public Declare Sub E Lib \"x\" ()",
                              "Object = \"{0}#1.0#0\"; \"a.ocx\""]),
    }
    return seeds


def c_module_seeds():
    return {
        "source.c": text(fixtures.c_source("util.c")),
        "header.h": text(["#pragma once", "", "int run(void);"]),
        "worked.cpp": text(["/* demo module", "shows the counting */", "#include demo.h", "",
                            "struct point {", "int x;", "};", "", "int twice(int n)", "{",
                            "return n * 2; // doubled", "}", "// end"]),
        "braces.cpp": text(["x = 1; /* note", "/* a */ int y;", "/*/", "*/", "{", "}",
                            "{ int a;", "};", "} ;", "} else {", "}//", "}/* c", "  }  '",
                            "#define MAX 10", "*p = 0;", "\t{\t", "\"}\""]),
        "open_comment.c": b"/* never closed\n\n{\n}\n",
        "lone_cr.c": b"int a;\r}\r\r/*\r*/\rint b;",
        "bom.c": b"\xef\xbb\xbf// first\r\nint x;",
        "binary.c": bytes(range(256)) * 2,
    }


def vb_project_seeds():
    return {
        "fixture.vbp": demo("Inventory/Inventory.vbp"),
        "tree.vbp": text(["Type=Exe", "Form=Form1.frm", "Module=Module1; Module1.bas",
                          "Class=Class1; Class1.cls", "Form=Missing.frm",
                          "UserControl=UserControl1.ctl", "Designer=Designer1.dsr",
                          "Module=Deep; Sub\\Deep.bas", "Form=..\\Shared\\Common.bas",
                          "Module=Util; C:\\Lib\\Util.bas", "Module=Net; \\\\server\\share\\Net.bas",
                          "Module=Old; Old.bas", "Form=Binary.frm", "Module=E; Empty.bas",
                          "Form=App.vbp", "FORM=form1.FRM", "Form =a.frm", "Module=NoSemicolon",
                          "Reference=*\\G{00020430}#2.0#0#stdole2.tlb", "Name=\"App\""]),
        "ends_early.vbp": text(["Form=Form1.frm", "[MS Transaction Server]", "Form=Class1.cls",
                                "", "Form=Module1.bas"]),
        "last_line.vbp": b"Type=Exe\r\nModule=Module1; Module1.bas",
        "uses.vbp": uses("vb/App/App.vbp"),
    }


def make_file_seeds():
    return {
        "make.mak": text(["FORM1.FRM", "MODULE1.BAS", "Class1.cls", "Grid.ocx", "no dot here",
                          "Form=Binary.frm", "Module=M; Old.bas", "Class=C; Class1.cls",
                          "C:\\Lib\\Util.bas", "Sub\\Deep.bas", "Missing.frm", "UserControl1.ctl",
                          "", "Form1.frm"]),
        "lf.mak": text(["Form1.frm", "..\\Shared\\Common.bas"], "\n"),
    }


def c_project_seeds(work):
    project = fixtures.c_project(work / "Tool").read_bytes()
    return {
        "fixture.dsp": project,
        "spellings.dsp": text([
            "# Developer Studio Project File - Name=App - Package Owner=<4>",
            "!IF  \"$(CFG)\" == \"App - Win32 Release\"", "SOURCE=.\\main.cpp",
            "SOURCE=..\\Common\\util.h", "SOURCE=\\src\\io.c", "SOURCE=\\\\server\\share\\net.c",
            "SOURCE=C:\\Lib\\util.c", "SOURCE=.\\App.rc", "Source=.\\MAIN.CPP", "SOURCES=a.c b.c",
            "SOURCE=\"include\\util.h\"", "SOURCE=$(InputPath)", "# SOURCE=.\\hidden.c",
            "!SOURCE=.\\hidden.c", "", "   ", "SOURCE=Open.hpp", "SOURCE=Binary.c",
            "SOURCE=Empty.cpp", "SOURCE=c", "!ENDIF"]) + b"SOURCE=.\\util.c",
        "uses.dsp": uses("ws/unzip.dsp"),
        "nmake.mak": text(["# NMAKE make file", "SOURCE=main.cpp", "SOURCE = util.c",
                           "source=include\\util.h", "OBJS=main.obj util.obj"]),
    }


def project_group_seeds():
    return {
        "fixture.vbg": demo("Suite.vbg"),
        "tree.vbg": text(["VBGROUP 5.0", "StartupProject=Client\\Client.vbp",
                          "Project=Server\\Server.vbp", "Project=Empty.vbp", "Project=Broken.vbp",
                          "Project=C:\\Lib\\Lib.vbp", "Project=C:\\Nowhere\\Gone.vbp",
                          "Project=Missing.vbp", "Project= Client\\Client.vbp",
                          "Project=Suite.vbg", "no equals sign"]),
        "blank_ends.vbg": text(["Project=Client\\Client.vbp", "   ", "Project=Server\\Server.vbp"]),
    }


def paths_sort_seeds():
    paths = [
        "C:\\Work\\Sources\\Ledger.bas",
        "C:\\Projects\\Accounting\\General Ledger\\Posting Engine\\Forms\\frmPostBatch.frm",
        "\\\\fileserver\\teamshare\\Legacy\\Payroll\\Source\\clsEmployee.cls",
        "C:\\Archive\\A Source File Whose Own Name Is Far Longer Than Fifty Characters.cpp",
        "C:\\AVeryLongModuleFileNameThatSitsInTheRootOfTheDrive.bas",
        "Projects\\Accounting\\General Ledger\\Posting Engine\\Forms\\frmPostBatch.frm",
        "Module=Module1; Module1.bas", "a=b=c", "Form1.frm", "=x", "x=", "C:\\Temp", "C:\\Temp\\",
        "", "main.CPP", "C:\\src\\Makefile", "h", "C:App.vbp", "C:\\", "\\\\", "  padded  ",
    ]
    sort = ["C:\\P\\A\\X.FRM", "C:\\P\\AB.FRM", "C:\\P\\A.FRM", "C:\\P\\A_B.FRM", "b.frm",
            "A.bas", "C.cls", "a.BAS", "[x]", "_y", "9z"]
    return {
        "paths.txt": "\n".join(paths).encode("latin-1"),
        "sort.txt": "\n".join(sort).encode("latin-1"),
        "blank_first.txt": "\n".join(["  "] + sort).encode("latin-1"),
        "two.txt": b"B\nA",
    }


def estate_plan_seeds():
    # Bytes the target reads as choices: folders, files, what each lists.
    rng = random.Random(11)
    seeds = {
        "one_file.bin": bytes([0, 0, 1, 0, 0]),
        "group_in_group.bin": bytes([1, 0, 2, 3, 0, 0, 0, 1, 0, 1, 0, 2, 1, 2, 2, 0]),
        "dotted_folders.bin": bytes([5, 0, 3, 0, 6, 1, 4, 0, 5, 9, 1, 2, 1, 0, 1, 2]),
    }
    for n in range(6):
        seeds[f"random_{n}.bin"] = bytes(rng.randrange(256) for _ in range(64))
    return seeds


def path_round_trip_seeds():
    return {
        "plain.txt": b"estate/vb/App.vbp",
        "dots.txt": b"e/.../p.vbp",
        "trailing_dot.txt": b"e/dir./p.vbp",
        "trailing_space.txt": b"e/sp /p.vbp",
        "backslash.txt": b"b/a\\b/x.bas",
        "parents.txt": b"a/../b/./c",
        "utf8_beside_1252.txt": b"caf\xc3\xa9/\xe9.bas",
        "doubled.txt": b"a//b///c",
    }


def vcproj_seeds():
    files = ('<Files><Filter Name="Source Files"><Filter Name="Deeper">'
             '<File RelativePath=".\\main.c"/></Filter>'
             '<File RelativePath="gen.h"><File RelativePath="gen_part.inl"/></File>'
             '<File RelativePath="debug_only.c"><FileConfiguration Name="Release|Win32" '
             'ExcludedFromBuild="TRUE"/></File></Filter>'
             '<File RelativePath="$(InputName).h"/><File RelativePath="App.rc"/></Files>')
    body = ('<VisualStudioProject ProjectType="Visual C++" Version="8.00"><Configurations>'
            '<Configuration Name="Debug|Win32"/><Configuration Name="Release|Win32"/>'
            '</Configurations>' + files + '</VisualStudioProject>')
    return {
        "windows1252.vcproj": ('<?xml version="1.0" encoding="Windows-1252"?>\r\n' + body)
        .encode("latin-1") + b'<!-- caf\xe9 -->',
        "spaced.vcproj": ('<?xml version="1.0" encoding = "Windows-1252"?>\r\n' + body).encode(),
        "utf8_bom.vcproj": b"\xef\xbb\xbf" + body.encode(),
        "utf16.vcproj": ('<?xml version="1.0" encoding="UTF-16"?>' + body).encode("utf-16"),
        "malformed.vcproj": b"<VisualStudioProject>\n<Files>\n  <<File/>\n",
        "choices.bin": bytes(range(0, 256, 3)),
        "uses.vcproj": uses("cpp/old/legacy.vcproj"),
    }


def vcxproj_seeds():
    body = ('<Project DefaultTargets="Build" '
            'xmlns="http://schemas.microsoft.com/developer/msbuild/2003">'
            '<ItemGroup Label="ProjectConfigurations"><ProjectConfiguration Include="Debug|Win32"/>'
            '<ProjectConfiguration Include="Release|x64"/></ItemGroup>'
            '<PropertyGroup><SrcDir>$(ProjectDir)src</SrcDir></PropertyGroup>'
            '<Import Project="$(VCTargetsPath)\\Microsoft.Cpp.Default.props"/>'
            '<ImportGroup><Import Project="common.props" Condition="exists(\'common.props\')"/>'
            '</ImportGroup>'
            '<ItemGroup><ClCompile Include="a.c; $(SrcDir)\\**\\*.c" Exclude="src\\deep\\**"/>'
            '<ClInclude Include="semi%3Bcolon.h;star%2A.h"/>'
            '<ClCompile Include="x.c"><ExcludedFromBuild '
            'Condition="\'$(Configuration)|$(Platform)\'==\'Release|x64\'">true</ExcludedFromBuild>'
            '</ClCompile><ClCompile Remove="*.c"/><ClCompile Include="$(Gen)\\g.c"/></ItemGroup>'
            '</Project>')
    return {
        "project.vcxproj": b"\xef\xbb\xbf" + body.encode(),
        "malformed.vcxproj": b"<Project><ItemGroup><ClCompile Include=\"a.c\"></ItemGroup></Project>",
        "choices.bin": bytes(range(1, 256, 2)),
        "choices_long.bin": bytes((i * 37) % 256 for i in range(600)),
        "uses.vcxproj": uses("cpp/app/app.vcxproj"),
    }


def solution_seeds():
    cpp = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}"
    lines = ["", "Microsoft Visual Studio Solution File, Format Version 12.00",
             'Project("' + cpp + '") = "App", "App\\App.vcxproj", "{A}"', "EndProject",
             'Project("{2150E333-8FDC-42A3-9474-1A3956D46DE8}") = "F", "F", "{F}"', "EndProject",
             'Project("{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}") = "T", "T\\T.csproj", "{C}"',
             "EndProject", "Global", "\tGlobalSection(SolutionConfigurationPlatforms) = preSolution",
             "\t\tDebug|Win32 = Debug|Win32", "\tEndGlobalSection",
             "\tGlobalSection(ProjectConfigurationPlatforms) = postSolution",
             "\t\t{A}.Debug|Win32.ActiveCfg = Release|x64", "\t\t{A}.Debug|Win32.Build.0 = Release|x64",
             "\tEndGlobalSection", "EndGlobal"]
    old = ["Microsoft Visual Studio Solution File, Format Version 8.00",
           'Project("' + cpp + '") = "zlib", "zlib.vcproj", "{A}"', "EndProject", "Global",
           "\tGlobalSection(SolutionConfiguration) = preSolution", "\t\tConfigName.0 = Debug",
           "\tEndGlobalSection", "\tGlobalSection(ProjectConfiguration) = postSolution",
           "\t\t{A}.Debug.ActiveCfg = Debug|Win32", "\tEndGlobalSection", "EndGlobal"]
    return {
        "modern.sln": b"\xef\xbb\xbf" + text(lines),
        "old.sln": text(old, "\n"),
        "cr.sln": text(old, "\r"),
        "no_header.sln": text(lines[2:]),
        "choices.bin": bytes(range(0, 256, 5)),
        "dependencies.sln": uses("cpp/All.sln"),
        "dependencies_old.sln": uses("cpp/old/Old.sln"),
    }


def xml_solution_seeds():
    body = ('<Solution><Configurations><BuildType Name="Debug"/><BuildType Name="Release"/>'
            '<Platform Name="x64"/><Platform Name="x86"/></Configurations>'
            '<Folder Name="/apps/"><Folder Name="/apps/tools/"><Project Path="apps/tools/Tool.vcxproj">'
            '<BuildType Solution="Release|*" Project="Debug"/><Platform Solution="*|x64" '
            'Project="ARM64"/><Build Solution="Debug|x86" Project="false"/></Project></Folder>'
            '</Folder><Project Path="lib\\Lib.vcxproj"/><Project Path="cs/Cs.csproj"/></Solution>')
    return {
        "suite.slnx": body.encode(),
        "malformed.slnx": b'<Solution><Project Path="a.vcxproj"></Solution>',
        "choices.bin": bytes(range(2, 256, 7)),
        "dependencies.slnx": (
            b'<Solution><Project Path="app/app.vcxproj"><BuildDependency Project="core\\core.vcxproj"/>'
            b'<BuildDependency Project="tool/tool.csproj"/><BuildDependency/></Project>'
            b'<Project Path="core/core.vcxproj"/><Project Path="tool/tool.csproj">'
            b'<BuildDependency Project="app/app.vcxproj"/></Project></Solution>'),
    }


def inventory_seeds():
    """A first byte even: a document read as it is; odd: the choices of two
    random reports."""
    golden = ROOT / "tests" / "golden"
    saved = {name: (golden / "diff" / name).read_bytes()
             for name in ("old.json", "new.json", "estate_v1.json")}
    rng = random.Random(15)
    seeds = {f"document_{name}": b"\0" + text for name, text in saved.items()}
    seeds["document_cut.json"] = b"\0" + saved["old.json"][:700]
    seeds["document_dependencies.json"] = (
        b"\0" + (golden / "dependencies" / "estate.json").read_bytes())
    seeds["document_small.json"] = (
        b'\0{"schema_version": 2, "version": "1.0", "hash": "xxh3_64", "options": '
        b'{"auto": false, "blank": true, "comments": false, "mode": "vb"}, '
        b'"projects": [], "groups": [], "orphans": [], '
        b'"totals": {"total": 0, "miscellaneous": 0, "sub": 0, "function": 0, '
        b'"property_let": 0, "property_get": 0, "property_set": 0, "declare": 0, '
        b'"const": 0, "type": 0, "auto": 0, "blank": 0, "comment": 0}, '
        b'"unique_totals": {"total": 0, "miscellaneous": 0, "sub": 0, "function": 0, '
        b'"property_let": 0, "property_get": 0, "property_set": 0, "declare": 0, '
        b'"const": 0, "type": 0, "auto": 0, "blank": 0, "comment": 0}}')
    for i in range(4):
        seeds[f"reports_{i}.bin"] = b"\1" + bytes(rng.randrange(256) for _ in range(400))
    return seeds


def main():
    corpus = ROOT / "fuzz" / "corpus"
    with tempfile.TemporaryDirectory() as scratch:
        work = pathlib.Path(scratch)
        targets = {
            "vb_module": vb_module_seeds(),
            "c_module": c_module_seeds(),
            "vb_project": vb_project_seeds(),
            "make_file": make_file_seeds(),
            "c_project": c_project_seeds(work),
            "project_group": project_group_seeds(),
            "paths_sort": paths_sort_seeds(),
            "estate_plan": estate_plan_seeds(),
            "path_round_trip": path_round_trip_seeds(),
            "vcproj": vcproj_seeds(),
            "vcxproj": vcxproj_seeds(),
            "solution": solution_seeds(),
            "xml_solution": xml_solution_seeds(),
            "inventory": inventory_seeds(),
        }
        for target, seeds in targets.items():
            folder = corpus / target
            shutil.rmtree(folder, ignore_errors=True)
            folder.mkdir(parents=True)
            for name, content in seeds.items():
                (folder / name).write_bytes(content)
            print(f"{target}: {len(seeds)} seeds")


if __name__ == "__main__":
    main()
